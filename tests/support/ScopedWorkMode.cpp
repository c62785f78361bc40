#include "tests/support/ScopedWorkMode.h"

#include "app/shell/Application.h"

ScopedWorkMode::ScopedWorkMode(WorkMode* mode) : previous_(GetApplication()->GetWorkMode())
{
    GetApplication()->workMode_ = mode;
}

ScopedWorkMode::~ScopedWorkMode()
{
    GetApplication()->workMode_ = previous_;
}
