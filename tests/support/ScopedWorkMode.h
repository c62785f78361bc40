// Makes a work mode the application's current one for the life of the
// object, then puts the previous one back. Unlike Application::SetWorkMode,
// which ignores null, it sets exactly what it is given, none included, so a
// test that started without a current work mode ends without one.
#pragma once

class WorkMode;

class ScopedWorkMode {
public:
    explicit ScopedWorkMode(WorkMode* mode);
    ~ScopedWorkMode();
    ScopedWorkMode(const ScopedWorkMode&) = delete;
    ScopedWorkMode& operator=(const ScopedWorkMode&) = delete;

private:
    WorkMode* previous_;
};
