/*
 * Builds the settings of the simulated ad networks in layers: the constructor fills in built-in
 * values, then FromFile lays the "ads" section of the services file over them. Within a network,
 * its own keys are applied to all five formats first and each format's keys after that, so the
 * narrower setting wins. Reader does the checking: its methods change a value only when the file
 * holds an acceptable one, and otherwise log the problem and leave what the earlier layer set. A
 * bad file therefore still yields complete settings.
 */
#include "services/ads/AdSettings.h"

#include <climits>
#include <cmath>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/common/ServiceSettings.h"

namespace svc {

namespace {

// The order must follow AdFormat, since FromFile uses one index both for the key and for the
// format's settings.
constexpr const char* kFormatKeys[] = {"interstitial", "rewarded", "appOpen", "banner", "mrec"};
// In the order of AdNetwork, because FromFile casts the index to it.
constexpr const char* kNetworkKeys[] = {"max", "admob"};

// Keeps a log line short when a whole object or a long string stands where a value belongs: at
// most 40 bytes of the JSON text, then "...".
std::string Excerpt(const nlohmann::json& j) {
  std::string s = j.dump();
  return s.size() <= 40 ? s : s.substr(0, 40) + "...";
}

// Reads typed values out of JSON objects. Each reading method leaves `out` alone when the key is
// absent or its value is refused, so the caller passes in the fallback as the current value.
// `where` is the path put before the key in messages, such as "ads"."max". with its closing dot.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  void Problem(const std::string& where, const std::string& what) {
    eng::Log::Line(eng::LogLevel::Warning, "ads: ", where, " in ", file_, " ", what);
  }
  // A network's key serves all its formats: a bad value is told once, not per format.
  void BadValue(const std::string& where, const std::string& what) {
    // The full path is the key, so a bad "fill" of a network is told once though it is read five
    // times, while a bad "fill" inside one of its formats still gets its own message.
    if (told_.insert(where).second) Problem(where, what);
  }

  void Number(const nlohmann::json& o, const std::string& where, const char* key, double lo, double hi, double& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    // Both bounds are allowed, and whole numbers count as numbers: for "fill", 0 and 1 pass and
    // 1.5 is refused.
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= lo && it->get<double>() <= hi) {
      out = it->get<double>();
      return;
    }
    std::ostringstream range;
    range << "from " << lo << " to " << hi;
    BadValue(where + "\"" + key + "\"", "is " + Excerpt(*it) + ", not a number " + range.str() + "; using " +
                                           [&] {
                                             std::ostringstream v;
                                             v << out;
                                             return v.str();
                                           }());
  }
  void Whole(const nlohmann::json& o, const std::string& where, const char* key, int& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    // A number written with a fraction is refused even when it is whole, so 3.0 does not pass for
    // 3; nor does 3000000000, which an int cannot hold.
    if (it->is_number_integer() && it->get<long long>() >= INT_MIN && it->get<long long>() <= INT_MAX) {
      out = static_cast<int>(it->get<long long>());
      return;
    }
    BadValue(where + "\"" + key + "\"", "is " + Excerpt(*it) + ", not a whole number; using " + std::to_string(out));
  }
  void Flag(const nlohmann::json& o, const std::string& where, const char* key, bool& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (it->is_boolean()) {
      out = it->get<bool>();
      return;
    }
    BadValue(where + "\"" + key + "\"", "is " + Excerpt(*it) + ", not true or false; using " + (out ? "true" : "false"));
  }
  // Accepts a string of 1 to 200 bytes. With a list in `allowed` it must equal one of the entries,
  // case included; without one, every string of that length passes.
  void Text(const nlohmann::json& o, const std::string& where, const char* key, std::string& out,
            std::initializer_list<const char*> allowed = {}) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (it->is_string() && !it->get_ref<const std::string&>().empty() && it->get_ref<const std::string&>().size() <= 200) {
      const std::string& v = it->get_ref<const std::string&>();
      bool ok = allowed.size() == 0;
      for (const char* a : allowed) ok = ok || v == a;
      if (ok) {
        out = v;
        return;
      }
    }
    // Lists the allowed spellings for the message; an empty list gives "not a name" instead.
    std::string known;
    for (const char* a : allowed) known += std::string(known.empty() ? "" : ", ") + "\"" + a + "\"";
    BadValue(where + "\"" + key + "\"", "is " + Excerpt(*it) + (known.empty() ? ", not a name" : ", not one of " + known) +
                                           "; using \"" + out + "\"");
  }

  // Run twice over the same settings, first with the network's object and then with the format's,
  // so it must not reset what a key does not mention.
  void Format(const nlohmann::json& o, const std::string& where, AdNetwork network, AdFormatSettings& f) {
    Number(o, where, "fill", 0, 1, f.fill);
    Number(o, where, "latency", 0, 600, f.latency);
    Whole(o, where, "loadError", f.loadError);
    Number(o, where, "displayFailure", 0, 1, f.displayFailure);
    Whole(o, where, "displayError", f.displayError);
    Number(o, where, "revenue", 0, 1000, f.revenue);
    // The two networks spell precision in their own ways, and the serving source has a different
    // key in each: "network" for MAX, "adapter" for AdMob, both stored in `source`.
    if (network == AdNetwork::Max) {
      Text(o, where, "precision", f.precision, {"exact", "estimated", "publisher_defined", "undisclosed"});
      Text(o, where, "network", f.source);
    } else {
      Text(o, where, "precision", f.precision, {"PRECISE", "ESTIMATED", "PUBLISHER_PROVIDED", "UNKNOWN"});
      Text(o, where, "currency", f.currency);
      Text(o, where, "adapter", f.source);
    }
    // The order goes through its spelling and back so that Text can check it like the other names;
    // a missing or refused value turns back into the order that was set before.
    std::string order = f.rewardOrder == RewardOrder::Before ? "before" : f.rewardOrder == RewardOrder::After ? "after" : "never";
    Text(o, where, "rewardOrder", order, {"before", "after", "never"});
    f.rewardOrder = order == "before" ? RewardOrder::Before : order == "after" ? RewardOrder::After : RewardOrder::Never;
    Number(o, where, "rewardSeconds", 0, 600, f.rewardSeconds);
    Text(o, where, "rewardLabel", f.rewardLabel);
    Whole(o, where, "rewardAmount", f.rewardAmount);
    Number(o, where, "refreshSeconds", 0, 3600, f.refreshSeconds);
  }

  // Tells whether a key means something at network or format level; `extra` adds the names that
  // are not common to both networks. A key newly read in Format has to be added here too, or it is
  // reported as unknown although it is used.
  bool Known(const std::string& key, std::initializer_list<const char*> extra) {
    static const char* common[] = {"fill", "latency", "loadError", "displayFailure", "displayError", "revenue",
                                   "precision", "rewardOrder", "rewardSeconds", "rewardLabel", "rewardAmount",
                                   "refreshSeconds"};
    for (const char* k : common)
      if (key == k) return true;
    for (const char* k : extra)
      if (key == k) return true;
    return false;
  }

 private:
  std::string file_;
  std::set<std::string> told_;
};

}  // namespace

const char* NetworkTitle(AdNetwork network) { return network == AdNetwork::Max ? "AppLovin MAX" : "AdMob"; }

const char* FormatTitle(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded video";
    case AdFormat::AppOpen: return "app-open ad";
    case AdFormat::Banner: return "banner";
    case AdFormat::MRec: return "MREC";
  }
  // Reached only by a value that is none of the enumerators.
  return "ad";
}

// The first index of `formats` is the network, 0 for MAX and 1 for AdMob, and the second is the
// format. What is not set here keeps the defaults of AdFormatSettings.
AdSettings::AdSettings() {
  // What each impression pays, roughly as the networks report it for a mid-tier market.
  const double revenue[] = {0.012, 0.02, 0.008, 0.0004, 0.0008};
  for (int f = 0; f < 5; ++f) {
    AdFormatSettings& max = formats[0][f];
    max.loadError = 204;     // NoFill
    max.displayError = -4205;  // AdDisplayFailed
    max.precision = "exact";
    max.source = "AppLovin";
    max.revenue = revenue[f];
    AdFormatSettings& admob = formats[1][f];
    admob.loadError = 3;     // no fill
    admob.displayError = 0;  // internal error
    admob.precision = "PRECISE";
    admob.source = "com.google.ads.mediation.admob.AdMobAdapter";
    admob.revenue = revenue[f];
  }
  // MAX refreshes its banners itself; AdMob's slots are refreshed by the game.
  formats[0][static_cast<int>(AdFormat::Banner)].refreshSeconds = 30;
  formats[0][static_cast<int>(AdFormat::MRec)].refreshSeconds = 30;
}

AdSettings AdSettings::FromFile() {
  AdSettings s;
  const nlohmann::json& ads = ServiceSettings::Section("ads");
  // Without an "ads" section the built-in values stand and nothing is logged.
  if (ads.empty()) return s;
  Reader r(ServiceSettings::Path());
  r.Flag(ads, "", "connected", s.connected);
  r.Flag(ads, "", "instant", s.instant);
  r.Number(ads, "", "autoCloseSeconds", 0, 3600, s.autoCloseSeconds);
  r.Number(ads, "", "initSeconds", 0, 600, s.initSeconds);
  // Only reports names that are not known; the values are read by their own calls.
  for (auto it = ads.begin(); it != ads.end(); ++it) {
    const std::string& k = it.key();
    if (k != "connected" && k != "instant" && k != "autoCloseSeconds" && k != "initSeconds" && k != "max" && k != "admob")
      r.Problem("\"ads\"", "has the key \"" + k + "\", which the ad networks do not know; it is left out");
  }
  for (int n = 0; n < 2; ++n) {
    auto net = ads.find(kNetworkKeys[n]);
    if (net == ads.end()) continue;
    const std::string where = std::string("\"ads\".\"") + kNetworkKeys[n] + "\".";
    if (!net->is_object()) {
      // Cuts off the closing dot of the path, which is there for a key to follow.
      r.Problem(where.substr(0, where.size() - 1), "is not an object; that network runs on its built-in values");
      continue;
    }
    const AdNetwork network = static_cast<AdNetwork>(n);
    // Must come before the formats' own objects. With "max": {"fill": 0.5, "banner": {"fill": 0}},
    // all five formats get 0.5 here and the banner is then set to 0; the other way round, the
    // banner would end at 0.5.
    for (int f = 0; f < 5; ++f) r.Format(*net, where, network, s.formats[n][f]);
    for (int f = 0; f < 5; ++f) {
      auto fmt = net->find(kFormatKeys[f]);
      if (fmt == net->end()) continue;
      const std::string fwhere = where + "\"" + kFormatKeys[f] + "\".";
      if (!fmt->is_object()) {
        r.Problem(fwhere.substr(0, fwhere.size() - 1), "is not an object; left out");
        continue;
      }
      r.Format(*fmt, fwhere, network, s.formats[n][f]);
      for (auto k = fmt->begin(); k != fmt->end(); ++k)
        if (!r.Known(k.key(), {"network", "adapter", "currency"}))
          r.Problem(fwhere.substr(0, fwhere.size() - 1), "has the key \"" + k.key() + "\", which it does not know; it is left out");
    }
    // At this level the formats' names are valid keys as well, since they hold the nested objects.
    for (auto k = net->begin(); k != net->end(); ++k) {
      bool format = false;
      for (const char* fk : kFormatKeys) format = format || k.key() == fk;
      if (!format && !r.Known(k.key(), {"network", "adapter", "currency"}))
        r.Problem(where.substr(0, where.size() - 1), "has the key \"" + k.key() + "\", which it does not know; it is left out");
    }
  }
  return s;
}

}  // namespace svc
