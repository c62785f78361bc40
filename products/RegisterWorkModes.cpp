/*
 * Creates one static work mode per product kind, makes the photo book's the current one and
 * registers each under its product type's keyword. The position in the array decides the type, so
 * the array must follow the numbering of the product types.
 */
#include "products/RegisterWorkModes.h"

#include "shell/Application.h"
#include "foundation/ObjectDirectory.h"
#include "products/BookWorkMode.h"
#include "products/CalendarWorkMode.h"
#include "products/CanvasWorkMode.h"
#include "products/FlipchartWorkMode.h"
#include "products/FoldingcardWorkMode.h"
#include "products/GreetingcardWorkMode.h"
#include "products/PostcardWorkMode.h"
#include "resources/PageLayout.h"

void RegisterWorkModes(Application* application)
{
    // In product-type order; they live until the process ends, and a second
    // start-up (tests) registers the same objects again.
    static BookWorkMode photoBook;
    static CalendarWorkMode calendar;
    static PostcardWorkMode postcard;
    static GreetingcardWorkMode greetingCard;
    static FoldingcardWorkMode foldingCard;
    static FlipchartWorkMode flipchart;
    static CanvasWorkMode canvas;
    // Function-local statics outlive this call, so the pointers handed out below stay valid after
    // it returns.
    WorkMode* const modes[] = {&photoBook,   &calendar,  &postcard, &greetingCard,
                               &foldingCard, &flipchart, &canvas};
    application->SetWorkMode(modes[0]);
    // Counts up along with the array: the third entry, the postcard, gets the keyword of
    // kProductPhotoBook + 2.
    int type = kProductPhotoBook;
    for (WorkMode* mode : modes)
        RegisterObject("workmode", PageLayout::GetProductTypeName(type++), mode);
}
