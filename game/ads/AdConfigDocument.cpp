/*
 * Copies the attributes of one XML element into AdIDs' static fields, driven by tables that pair
 * an attribute name with the field it sets. Apply parses the text and finds the element before it
 * writes anything, so a failure leaves the fields untouched. Each table then has its own rule for
 * a missing attribute, and ApplyAbsent gives the same defaults without a document. A new attribute
 * that fits one of these rules needs only a row in that table.
 */
#include "game/ads/AdConfigDocument.h"

#include <cctype>
#include <charconv>

#include <pugixml.hpp>

#include "game/ads/AdIDs.h"

namespace {

// Finds the letter anywhere in the text, not just in a whole word: "true" and "start" both contain
// a "t", while "1" does not.
bool Contains(std::string_view text, char lower, char upper) {
  return text.find(lower) != std::string_view::npos || text.find(upper) != std::string_view::npos;
}

// Switches that turn a placement off: on exactly when the text has a "t" in it.
struct OffSwitch {
  const char* attribute;
  bool* field;
};
const OffSwitch kOffSwitches[] = {
    {"CheckFull_Exit", &AdIDs::checkFull_Exit},
    {"CheckFull_Pause", &AdIDs::checkFull_Pause},
    {"CheckFull_LevelMain", &AdIDs::checkFull_LevelMain},
    {"CheckFull_SFail", &AdIDs::checkFull_SuccessFail},
    {"CheckFull_GP", &AdIDs::checkFull_GP},
    {"CheckTwo_Banner", &AdIDs::checkinter_connect},
};

// Switches that allow something: off exactly when the text has an "f" in it, so "0" or
// "no" still allow.
const OffSwitch kAllowSwitches[] = {
    {"CheckBanner", &AdIDs::checkbanner},       {"CheckBanner1", &AdIDs::checkbanner1},
    {"CheckB_Banner", &AdIDs::checkbig_banner}, {"CheckBannerST", &AdIDs::checkbanner_st},
    {"CheckOpnAd", &AdIDs::checkopen_ad},       {"Admb_Only", &AdIDs::AdmbOnlyNew},
    {"AdbDvLgs", &AdIDs::AdbDvLogs},
};

// The default is kept as text so that it goes through the same parse as a value from the document.
// It covers a missing attribute only: Tm_OpnAd absent gives 150, but Tm_OpnAd="abc" gives 0.
struct Pacing {
  const char* attribute;
  int* field;
  const char* absentText;
};
const Pacing kPacing[] = {
    {"Tm_OpnAd", &AdIDs::Time_OpnAd, "150"},
    {"Nm_OpnAd", &AdIDs::Num_OpnAd, "4"},
    {"Tm_IntAd", &AdIDs::Time_IntAd, "15"},
};

enum class DefaultKind { AdUnit, AppOpenUnit, AccountName, SdkKey };
struct Identifier {
  const char* attribute;
  std::optional<std::string>* field;
  DefaultKind kind;
};
const Identifier kIdentifiers[] = {
    {"MaxInster_ID", &AdIDs::InterstitialAdUnitId, DefaultKind::AdUnit},
    {"MaxVideo_ID", &AdIDs::RewardedAdUnitId, DefaultKind::AdUnit},
    {"MaxBan_ID", &AdIDs::BannerAdUnitId, DefaultKind::AdUnit},
    {"MaxRec_ID", &AdIDs::MRecAdUnitId, DefaultKind::AdUnit},
    {"MaxApOpn_ID", &AdIDs::AppOpenAdUnitId, DefaultKind::AppOpenUnit},
    {"ApplovinKey_ID", &AdIDs::ApplovinKey, DefaultKind::SdkKey},
    {"AdmbBan1_ID", &AdIDs::Admobbanner1, DefaultKind::AdUnit},
    {"AdmbBan21_ID", &AdIDs::Admobbanner21, DefaultKind::AdUnit},
    {"AdmobRec1_ID", &AdIDs::AdmobRec1, DefaultKind::AdUnit},
    {"AdmobInt_ID", &AdIDs::AdmobInt, DefaultKind::AdUnit},
    {"AdmobVd_ID", &AdIDs::AdmobVd, DefaultKind::AdUnit},
    {"AppOpen1_ID", &AdIDs::AppOpen1, DefaultKind::AppOpenUnit},
    {"AO_N", &AdIDs::Account_Name, DefaultKind::AccountName},
    // A sample ad unit matches no device model, so the lists name no device by default.
    {"AdbDv_NM", &AdIDs::AdbDv, DefaultKind::AdUnit},
    {"ApQtDv_NM", &AdIDs::AdQtDv, DefaultKind::AdUnit},
};

// A default that is not configured comes back as nullopt, and storing that clears the field, so no
// identifier from an earlier document lingers.
std::optional<std::string> DefaultFor(DefaultKind kind, const AdConfigDocument::Defaults& d) {
  switch (kind) {
    case DefaultKind::AdUnit: return d.adUnit;
    case DefaultKind::AppOpenUnit: return d.appOpenUnit;
    case DefaultKind::AccountName: return std::string();
    case DefaultKind::SdkKey: return d.applovinKey;
  }
  // No listed kind gets here; it gives the function a result for a value outside the enumeration.
  return std::nullopt;
}

// Searches the whole tree depth first, so the element may be the root or sit at any depth; the
// first match is used, and the name is case-sensitive.
pugi::xml_node FindElement(const pugi::xml_node& root) {
  return root.find_node([](const pugi::xml_node& n) {
    return n.type() == pugi::node_element && std::string_view(n.name()) == "ADDIDs";
  });
}

}  // namespace

int AdConfigDocument::ParseInteger(std::string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  text = text.substr(first, last - first);
  const bool plus = !text.empty() && text.front() == '+';
  // std::from_chars accepts a minus sign but not a plus, so a leading plus is dropped by hand.
  if (plus) text.remove_prefix(1);
  // Without the second test "+-5" would lose its plus and be read as -5.
  if (text.empty() || (plus && text.front() == '-')) return 0;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars stops at the first character that does not fit and still reports success, so
  // the end is compared as well: "15s" gives 0, not 15.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

std::string AdConfigDocument::Apply(std::string_view xml, const Defaults& defaults) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    return std::string("not a readable XML document (") + parsed.description() + " at byte " +
           std::to_string(parsed.offset) + ")";
  }
  pugi::xml_node element = FindElement(doc);
  if (!element) return "no \"ADDIDs\" element";

  // An attribute that is present but empty contains neither letter, so it sets a field in this
  // table to false and one in the allow table to true.
  for (const OffSwitch& s : kOffSwitches)
    if (pugi::xml_attribute a = element.attribute(s.attribute)) *s.field = Contains(a.value(), 't', 'T');
  for (const OffSwitch& s : kAllowSwitches)
    if (pugi::xml_attribute a = element.attribute(s.attribute)) *s.field = !Contains(a.value(), 'f', 'F');
  for (const Pacing& p : kPacing) {
    pugi::xml_attribute a = element.attribute(p.attribute);
    *p.field = ParseInteger(a ? a.value() : p.absentText);
  }
  // Whatever a present attribute holds is stored unchecked; only a missing one takes the default.
  for (const Identifier& id : kIdentifiers) {
    pugi::xml_attribute a = element.attribute(id.attribute);
    *id.field = a ? std::optional<std::string>(a.value()) : DefaultFor(id.kind, defaults);
  }
  return {};
}

void AdConfigDocument::ApplyAbsent(const Defaults& defaults) {
  for (const Pacing& p : kPacing) *p.field = ParseInteger(p.absentText);
  for (const Identifier& id : kIdentifiers) *id.field = DefaultFor(id.kind, defaults);
}
