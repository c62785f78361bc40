// Start-up of the product kinds: creates the seven work modes, registers
// each under "workmode" by its product type's keyword and makes the photo
// book's current. Called once, after the document manager exists and before
// the main window is built; the work modes live until the process ends.
#pragma once

class Application;

void RegisterWorkModes(Application* application);
