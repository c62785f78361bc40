// The work mode of a product type after the start-up registration, which
// runs once per test binary; the current work mode is left as it was.
#pragma once

class WorkMode;

WorkMode* RegisteredWorkMode(int productType);
