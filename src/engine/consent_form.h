// The consent stand-in's form as its settings file describes it (content/sdk/
// consent_form.json): the publisher's words and the form's look.
#pragma once

#include <string>

#include "platform/json.h"
#include "platform/types.h"

namespace eng::Consent {

struct FormLook {
  struct Piece {
    Vec2 pos, size;
    Color color;
    int fontSize = 0;  // words only
    bool bold = false;
  };
  std::string title, body, accept, refuse;
  int sortingOrder = 1000;
  Color backdrop;
  Piece box, titleText, bodyText, acceptButton, refuseButton, buttonText;
};

// Checks the document; throws ContentError naming `file` and the field.
FormLook ParseForm(const Json& j, const std::string& file);

}  // namespace eng::Consent
