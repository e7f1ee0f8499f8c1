#pragma once
#include <optional>
#include <string>
#include <string_view>

// The ad configuration document: one element "ADDIDs" whose attributes set AdIDs'
// identifiers, switches and pacing. Absent switch attributes leave their field as it is;
// absent identifiers take the built-in defaults below and absent pacing attributes their
// own defaults, so reading a document always leaves a complete configuration.
class AdConfigDocument {
 public:
  // The identifiers stored when the document leaves one out. A default that is not
  // configured leaves its fields unset.
  struct Defaults {
    std::optional<std::string> adUnit;       // every ad unit and both device lists
    std::optional<std::string> appOpenUnit;  // the two app-open units
    std::optional<std::string> applovinKey;
  };

  // Applies the document to AdIDs. A document that cannot be read (not XML, no "ADDIDs"
  // element) changes nothing and returns why; an empty string means it was applied.
  static std::string Apply(std::string_view xml, const Defaults& defaults);

  // Applies what a document without any attribute gives: every identifier its default,
  // the pacing constants their absent defaults; switches stay as they are.
  static void ApplyAbsent(const Defaults& defaults);

  // The integer reading of a pacing attribute: decimal, optional sign and surrounding
  // blanks; anything else, or a number out of range, is 0.
  static int ParseInteger(std::string_view text);
};
