// The consent form's words and look come from its settings file; a broken file makes
// the form fail to load with an error naming the file and the field, and nothing shows.
#include "engine/consent_form.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/widgets.h"

namespace {

// The name ParseForm puts in front of its errors. The loader takes the same file without the
// "content/" part.
const char* kFile = "content/sdk/consent_form.json";

TEST(ConsentForm, TheShippedFormIsWholeAndABadValueNamesItsField) {
  const eng::Json shipped = eng::LoadContentJson("sdk/consent_form.json");
  const eng::Consent::FormLook look = eng::Consent::ParseForm(shipped, kFile);
  EXPECT_FALSE(look.accept.empty());
  EXPECT_GE(look.bodyText.fontSize, 18);
  // The pointer says where to plant the bad value, and the field is the dotted name expected in
  // the error, with an index for a list item, as in look.box.size[1].
  struct Case {
    const char* pointer;
    eng::Json value;
    const char* field;
  } cases[] = {
      {"/look/box/size", {760}, "look.box.size"},
      {"/look/box/size", {760, "tall"}, "look.box.size[1]"},
      {"/look/accept/color", "blue", "look.accept.color"},
      {"/look/body/fontSize", 11, "look.body.fontSize"},
      {"/look/sortingOrder", 1.5, "look.sortingOrder"},
      {"/refuse", 0, "refuse"},
  };
  // Each case spoils a fresh copy of the shipped form, so the planted value is the only thing
  // wrong with it.
  for (const Case& c : cases) {
    eng::Json j = shipped;
    j[eng::Json::json_pointer(c.pointer)] = c.value;
    try {
      eng::Consent::ParseForm(j, kFile);
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const eng::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string(kFile) + ": " + c.field), std::string::npos)
          << e.what();
    }
  }
}

TEST(ConsentForm, ABrokenFileFailsTheLoadAndShowsNothing) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("consent_form_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sdk");
  eng::Json broken = eng::LoadContentJson("sdk/consent_form.json");
  // Only this one block is taken out of an otherwise complete form, so the error has to name it.
  broken["look"].erase("buttonText");
  std::ofstream(dir / "sdk" / "consent_form.json") << broken.dump();
  // Remembered before the variable is changed, so that later tests read the usual content again.
  const std::string content = eng::contentDir();
  ::setenv("COOK_CONTENT_DIR", dir.c_str(), 1);

  eng::Engine engine;
  eng::Consent::SetScript({.formRequired = true});
  std::vector<std::string> answers;
  eng::Consent::RequestInfoUpdate(false, [&](const std::string& e) { answers.push_back(e); });
  engine.Advance(0.3f);
  eng::Consent::LoadAndShowFormIfRequired([&](const std::string& e) { answers.push_back(e); });
  engine.Advance(0.3f);
  ::setenv("COOK_CONTENT_DIR", content.c_str(), 1);
  std::filesystem::remove_all(dir);

  // Both callbacks add to one list: the first entry answers the info update, the second the
  // attempt to show the form.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_NE(answers[1].find("consent_form.json: look.buttonText: is missing"), std::string::npos)
      << answers[1];
  EXPECT_FALSE(eng::Consent::FormShowing());
  EXPECT_EQ(eng::FindByPath("ConsentForm"), nullptr);
}

}  // namespace
