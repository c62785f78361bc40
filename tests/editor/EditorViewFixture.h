// A single-page editor over page 1 of the photo book, for tests that send
// it mouse events: one drawing into a memory DC places the page and its
// boxes, events go straight to the view. No canvas is needed.
#pragma once

#include "editor/EditSingleView.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/PhysicalNavigation.h"
#include "editor/SelectionDecorator.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "foundation/Arithmetic.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "model/TextElement.h"
#include "resources/PageLayout.h"
#include "tests/support/DocumentFixture.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/event.h>

#include <memory>

class EditorViewFixture : public testing::Test {
protected:
    void SetUp() override
    {
        processor_ = document_.OnCreateCommandProcessor();
        document_.SetCommandProcessor(processor_);
        document_.SetBook(MakePhotoBook().release());
        auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(&document_));
        stack->Push(std::make_unique<SelectionDecorator>(stack->GetEditor()));
        view_ = std::make_unique<EditSingleView>(stack);
        auto* navigation = new PhysicalNavigation(document_.GetBook(), false, false, false);
        navigation->SetPage(1);
        view_->SetNavigation(navigation);
        page_ = dynamic_cast<ElementContainer*>(view_->GetCurrentNode());
        ASSERT_NE(nullptr, page_);
        page_->SetEditable(true);
    }

    // Document units of n millimetres.
    int Mm(double n) const
    {
        return MulDivRound(n, document_.GetBook()->GetRoot()->GetPageLayout()->GetDpi(), 25.4);
    }
    Element* Add(std::unique_ptr<Element> box) { return page_->AddElement(std::move(box)); }
    Element* AddText(const wxRect& r, bool framed = true)
    {
        auto box = std::make_unique<TextElement>(page_->GetRoot(), r.x, r.y, r.width, r.height);
        if (framed)
            box->SetBorderWidth(2);
        return Add(std::move(box));
    }

    // Places the page and its boxes as a canvas of 1000 x 1400 would.
    void Draw()
    {
        wxBitmap bitmap(1000, 1400);
        wxMemoryDC dc(bitmap);
        view_->DrawPage(&dc, wxRect(0, 0, 1000, 1400));
    }
    double Scale() const { return page_->GetScale(); }
    // The canvas point of a box's placed frame plus (dx, dy).
    static wxPoint At(Element* box, double fx, double fy, int dx = 0, int dy = 0)
    {
        const wxRect r = box->GetDrawnRect();
        return wxPoint(r.x + int(r.width * fx) + dx, r.y + int(r.height * fy) + dy);
    }
    void Send(wxEventType type, const wxPoint& at, bool shift = false, bool ctrl = false)
    {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetShiftDown(shift);
        event.SetControlDown(ctrl);
        view_->ProcessEvent(event);
    }
    // Press, moves in `steps` to `to`, release; Ctrl switches snapping off.
    void Drag(const wxPoint& from, const wxPoint& to, bool ctrl = true, int steps = 3)
    {
        Send(wxEVT_LEFT_DOWN, from);
        for (int i = 1; i <= steps; ++i)
            Send(wxEVT_MOTION, from + wxPoint((to.x - from.x) * i / steps, (to.y - from.y) * i / steps),
                 false, ctrl);
        Send(wxEVT_LEFT_UP, to);
        Draw();
    }
    void LoseCapture()
    {
        wxMouseCaptureLostEvent event;
        view_->ProcessEvent(event);
    }
    size_t UndoSteps() const { return processor_->GetCommands().GetCount(); }
    ElementSelection& Selection() { return view_->GetEditor()->GetSelection(); }

    DocumentFixture fixture_;
    BookDocument document_;
    wxCommandProcessor* processor_ = nullptr;
    std::unique_ptr<EditSingleView> view_;
    ElementContainer* page_ = nullptr;
};
