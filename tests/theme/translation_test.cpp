// The "language" catalogs built under Themes/<language>/ and found through
// the program's lookup prefix <install>/Themes/.
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

#include "core/app_util.h"
#include "test_app.h"
#include "trevanto_test.h"

namespace {

const char kHelpText[] =
    "No device detected! Please try to fix it as below:\n\n 1. Please install iTunes!\n 2. "
    "Please make sure the device is connected to your computer!\n 3. Please restart the "
    "program to try again!\n";

const wxString kGermanHelpText = wxString::FromUTF8(
    "Kein Gerät erkannt! Bitte versuchen Sie Folgendes:\n\n 1. Bitte installieren Sie "
    "iTunes!\n 2. Bitte stellen Sie sicher, dass das Gerät mit Ihrem Computer verbunden "
    "ist!\n 3. Bitte starten Sie das Programm neu und versuchen Sie es erneut!\n");

void AddThemesPrefix() {
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(AppUtil::getInstallDirectory() +
                                                       "/Themes/");
}

}  // namespace

class TranslationTest : public TrevantoTest {};

TEST_F(TranslationTest, CatalogIsFoundForTheLanguageAndItsRegions) {
  AddThemesPrefix();
  struct Case {
    const char* language;
    bool translated;
  } cases[] = {{"de", true}, {"de_DE", true}, {"de_CH", true}, {"fr", false}, {"en", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    wxTranslations translations;
    translations.SetLanguage(c.language);
    EXPECT_EQ(translations.AddCatalog("language"), c.translated);
    const wxString* text = translations.GetTranslatedString(kHelpText, "language");
    if (c.translated) {
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(*text, kGermanHelpText);
    } else {
      // No catalog: the source text stays as it is.
      EXPECT_EQ(text, nullptr);
    }
  }
}

TEST_F(TranslationTest, CatalogTranslatesOnlyTheHelpText) {
  AddThemesPrefix();
  wxTranslations translations;
  translations.SetLanguage("de");
  ASSERT_TRUE(translations.AddCatalog("language"));
  for (const char* text : {"Getting Started", "Refresh", "Export All Music", "About",
                           "No device detected! Please try to fix it as below:"}) {
    EXPECT_EQ(translations.GetTranslatedString(text, "language"), nullptr) << text;
  }
}

TEST_F(TranslationTest, UnreadableCatalogChangesNothing) {
  const wxString prefix = wxString(TestHome::Path()) + "/Themes/";
  ASSERT_TRUE(wxFileName::Mkdir(prefix + "nl", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  wxFFile(prefix + "nl/language.mo", "wb").Write(wxString("not a catalog"));
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(prefix);
  wxTranslations translations;
  translations.SetLanguage("nl");
  {
    wxLogNull quiet;  // the loader reports the broken file itself
    EXPECT_FALSE(translations.AddCatalog("language"));
  }
  EXPECT_EQ(translations.GetTranslatedString(kHelpText, "language"), nullptr);
}

// The program's own language selection (run once: a locale is set up once
// per process).
TEST_F(TranslationTest, GermanProgramShowsGermanHelpText) {
  TestApp& app = static_cast<TestApp&>(wxGetApp());
  {
    // The C library may lack a German locale here; the catalog does not
    // depend on it, and its warning would otherwise pop up a log window.
    wxLogNull quiet;
    app.SelectLanguage(wxLANGUAGE_GERMAN);
  }
  EXPECT_EQ(wxGetTranslation(kHelpText), kGermanHelpText);
  EXPECT_EQ(wxGetTranslation("Getting Started"), "Getting Started");
}
