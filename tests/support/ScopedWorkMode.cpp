/*
 * Reads the mode through the getter but writes workMode_ directly; nested objects must end in
 * reverse order.
 */
#include "tests/support/ScopedWorkMode.h"

#include "shell/Application.h"

ScopedWorkMode::ScopedWorkMode(WorkMode* mode) : previous_(GetApplication()->GetWorkMode())
{
    GetApplication()->workMode_ = mode;
}

ScopedWorkMode::~ScopedWorkMode()
{
    GetApplication()->workMode_ = previous_;
}
