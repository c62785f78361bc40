// One unit of background work, run by a BackgroundThread on its worker
// thread and deleted by it afterwards. Run may touch only data that is safe
// off the GUI thread; results go back through events or the item's fields.
#pragma once

class WorkItem {
public:
    virtual ~WorkItem() {}
    virtual void Run() = 0;
};
