#include "tests/support/ScopedWorkMode.h"

#include "app/shell/Application.h"

ScopedWorkMode::ScopedWorkMode(WorkMode* mode) : previous_(GetApplication()->GetWorkMode())
{
    GetApplication()->SetWorkMode(mode);
}

ScopedWorkMode::~ScopedWorkMode()
{
    GetApplication()->SetWorkMode(previous_);
}
