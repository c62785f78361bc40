// For the start-page tests: a wizard host with one start page, run modally
// under a hang guard; a valid copy of the demo price list in the profile,
// so asking for prices never asks the user; a document manager whose file
// history the test fills; and ways to swap the client's layouts and its
// resource archive for the length of a test.
#pragma once

#include "shell/MainDialog.h"

#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BookFactory;
class EntryDialog;
class GuiStyle;
class wxDocManager;

class StartPageFixture : public ::testing::Test {
public:
    // Made and destroyed where the members' types are complete.
    StartPageFixture();
    ~StartPageFixture() override;

    void SetUp() override;
    void TearDown() override;

    // The page, made with a fresh host as its only page; the host goes with
    // the test or the next call.
    template <typename Page>
    Page* MakePage()
    {
        auto* page = new Page(Style(), NewHost());
        host->AddPage(page);
        current = page;
        host->Layout();
        return page;
    }

    // Runs the host modally with `steps` done once its run has started;
    // answers the code the run ended with.
    int Run(std::function<void()> steps);
    // A button event with `id` from the page's window of that id (or the
    // page itself), going up the window tree as a real click does.
    void Click(int id);

    // The file history, most recent first.
    void SetHistory(const std::vector<wxString>& paths);
    wxDocManager* Documents() const { return documents; }

    // Only these formats for the rest of the test: (name, product keyword).
    void UseLayouts(const std::vector<std::pair<std::string, std::string>>& formats);
    // The staged client with its resource.xml edited by `edit`, for the rest
    // of the test; the skin is made anew from it.
    void UseClient(const std::function<void(std::string& resourceXml)>& edit);
    // Replaces a String's text in a resource.xml (adding the String when
    // it is missing); nothing removes it.
    static void SetString(std::string& xml, const std::string& name, const std::string& text);
    static void RemoveString(std::string& xml, const std::string& name);

    GuiStyle* Style() const;

    // A fresh host without pages; the one before goes.
    MainDialog* NewHost();

    MainDialog* host = nullptr;
    EntryDialog* current = nullptr;
    ScopedTempDir folder;

private:
    wxDocManager* documents = nullptr;
    std::unique_ptr<wxDocManager> previousDocuments;
    std::unique_ptr<BookFactory> previousFactory;
    std::unique_ptr<GuiStyle> clientStyle;
    std::unique_ptr<ScopedTempDir> clientFolder;
};
