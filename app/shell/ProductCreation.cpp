#include "app/shell/ProductCreation.h"

#include "app/shell/Application.h"
#include "app/shell/WorkMode.h"
#include "model/Book.h"

RefPtr<Book> CreateBookWithWizard(MainWindowInterface* mainWindow)
{
    Application* app = GetApplication();
    WorkMode* workMode = app ? app->GetWorkMode() : nullptr;
    if (!workMode)
        return nullptr;
    return workMode->RunNewProductWizard(mainWindow);
}
