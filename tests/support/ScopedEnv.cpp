/*
 * Copies the old value before changing it, because setenv may invalidate getenv's pointer; an
 * empty optional means the variable was unset.
 */
#include "tests/support/ScopedEnv.h"

#include <cstdlib>

ScopedEnv::ScopedEnv(const char* name, const char* value)
    : name_(name)
{
    if (const char* old = std::getenv(name))
        previous_ = old;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (previous_)
        setenv(name_.c_str(), previous_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}
