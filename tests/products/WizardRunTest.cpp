// The wizard runs over probe pages: the record's presets on the first page,
// the host each kind gets, and what the run hands back when the pages end
// it, cancel it or made no book.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "shell/MainDialogPlugin.h"
#include "shell/WorkMode.h"
#include "model/Book.h"
#include "products/ProductSettings.h"
#include "products/WizardRun.h"
#include "resources/PageLayout.h"

#include "tests/support/RegisteredWorkMode.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the probe saw when it was entered, and what it does then.
struct ProbeScript {
    ProductSettings seenSettings;
    wxString seenTitle;
    bool seenFrame = false;
    int pagesMade = 0;
    // Runs on the record once the modal run has started; answers the step
    // the probe then navigates with (0 cancels, 1 goes on).
    std::function<int(ProductSettings&)> act = [](ProductSettings&) { return 0; };
};

ProbeScript* g_probeScript = nullptr;

class ProbePage : public MainDialogPlugin {
public:
    ProbePage(const WizardPageArgs& args)
        : MainDialogPlugin(args.style, args.host), settings_(args.settings)
    {
    }

    void OnEnter() override
    {
        ProbeScript& script = *g_probeScript;
        script.seenSettings = settings_;
        script.seenTitle = GetHost()->GetTitle();
        script.seenFrame = GetHost()->GetContentFrame() != nullptr;
        CallAfter([this] { Navigate(g_probeScript->act(settings_)); });
    }

private:
    ProductSettings& settings_;
};

MainDialogPlugin* MakeProbe(const WizardPageArgs& args)
{
    ++g_probeScript->pagesMade;
    return new ProbePage(args);
}

// The kind's row with one probe page in both sequences.
WizardRun ProbeRun(int type)
{
    WizardRun run = *FindWizardRun(type);
    run.picturePages = {&MakeProbe};
    run.formPages = {&MakeProbe};
    return run;
}

RefPtr<Book> RunProbed(const WizardRun& run, bool pictures, ProbeScript& script)
{
    g_probeScript = &script;
    RefPtr<Book> book = RunWizard(run, GetApplication()->GetSkin(), nullptr, pictures);
    g_probeScript = nullptr;
    return book;
}

struct KindCase {
    int type;
    const wchar_t* cover;
    int pageCount;
    const wchar_t* title;
    bool framedForm;
};

const KindCase kKinds[] = {
    {kProductPhotoBook, L"", 0, L"Neues Vellora erstellen", false},
    {kProductCalendar, L"Spiralbindung", 12, L"Neuen Kalender erstellen", false},
    {kProductPostcard, L"keine", 0, L"Neue Postkarte erstellen", false},
    {kProductGreetingCard, L"keine", 0, L"Neue Grußkarte erstellen", false},
    {kProductFoldingCard, L"keine", 0, L"Neue Klappkarte erstellen", false},
    {kProductFlipchart, L"", 0, L"Neues Flipchart erstellen", true},
    {kProductCanvas, L"keine", 0, L"Neue Leinwand erstellen", false},
};

TEST(WizardRunTest, EveryKindPresetsItsRecordAndTitlesItsHost)
{
    for (const KindCase& kind : kKinds) {
        for (const bool pictures : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << kind.type << " pictures " << pictures);
            ProbeScript script;
            EXPECT_FALSE(RunProbed(ProbeRun(kind.type), pictures, script));
            EXPECT_EQ(script.seenSettings.productType, kind.type);
            EXPECT_EQ(script.seenSettings.coverName, kind.cover);
            EXPECT_EQ(script.seenSettings.pageCount, kind.pageCount);
            EXPECT_TRUE(script.seenSettings.layoutName.empty());
            EXPECT_TRUE(script.seenSettings.variantName.empty());
            EXPECT_EQ(script.seenTitle, kind.title);
            // Only the flipchart's form pages sit in the dialog frame.
            EXPECT_EQ(script.seenFrame, kind.framedForm && !pictures);
        }
    }
}

TEST(WizardRunTest, EachWorkModeRunsItsOwnKindsRow)
{
    for (const KindCase& kind : kKinds) {
        ASSERT_NE(RegisteredWorkMode(kind.type), nullptr);
        const WizardRun* run = FindWizardRun(kind.type);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->productType, kind.type);
        EXPECT_EQ(FindWizardRun(*run->kind), run);
    }
    EXPECT_EQ(FindWizardRun(7), nullptr);
}

RefPtr<Book> MakeBookOn(ProductSettings& settings)
{
    settings.layoutName = "A4 hoch";
    settings.coverName = "Hardcover";
    settings.pageCount = 24;
    return RefPtr<Book>::Share(settings.CreateBook());
}

TEST(WizardRunTest, CancellingAfterABookWasMadeFreesIt)
{
    RefPtr<Book> made;
    ProbeScript script;
    script.act = [&](ProductSettings& settings) {
        made = MakeBookOn(settings);
        return 0;
    };
    EXPECT_FALSE(RunProbed(ProbeRun(kProductPhotoBook), false, script));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetRefCount(), 1); // only the test's reference is left
}

TEST(WizardRunTest, FinishingHandsOverTheBookWithOneReference)
{
    RefPtr<Book> made;
    ProbeScript script;
    script.act = [&](ProductSettings& settings) {
        made = MakeBookOn(settings);
        return 1;
    };
    RefPtr<Book> book = RunProbed(ProbeRun(kProductPhotoBook), true, script);
    ASSERT_TRUE(book);
    EXPECT_EQ(book.get(), made.get());
    EXPECT_EQ(book->GetRefCount(), 2); // the caller's and the test's
}

TEST(WizardRunTest, FinishingWithoutABookAnswersNull)
{
    ProbeScript script;
    script.act = [](ProductSettings&) { return 1; };
    EXPECT_FALSE(RunProbed(ProbeRun(kProductCanvas), false, script));
}

TEST(WizardRunTest, AnEmptySequenceShowsNoWizard)
{
    WizardRun run = ProbeRun(kProductCalendar);
    run.formPages.clear();
    ProbeScript script;
    EXPECT_FALSE(RunProbed(run, false, script));
    EXPECT_EQ(script.pagesMade, 0);
}

} // namespace
