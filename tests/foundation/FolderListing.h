// The names in a folder in the order the system lists them, for tests
// whose outcome follows that order.
#pragma once

#include <string>
#include <vector>

// "." and ".." left out; empty when the folder cannot be listed.
std::vector<std::string> ListingOrder(const std::string& folder);
