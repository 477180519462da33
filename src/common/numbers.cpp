/*
 * Converts between numbers and text. val copies a leading decimal number character by character
 * into a plain ASCII string for strtod, and value applies it to stored texts. text prints %G with
 * a fixed precision and trailing zeros stripped. format rounds with round_half_even and then lays
 * the digits out to a '0'/'#' pattern. Rounding takes an arithmetic path when the scaled value is
 * clearly away from a half; otherwise detail::round_half_even_by_digits decides on the
 * 15-significant-digit decimal form.
 */
#include "common/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace numbers {

double val(QStringView t) {
  qsizetype i = 0;
  const qsizetype n = t.size();
  while (i < n && (t[i] == u' ' || t[i] == u'\t')) ++i;
  std::string s;
  // At most one sign, and only directly after the blanks; a second point ends the number.
  if (i < n && (t[i] == u'+' || t[i] == u'-')) s += char(t[i++].unicode());
  bool digits = false, point = false;
  while (i < n) {
    const QChar c = t[i];
    if (c.unicode() >= '0' && c.unicode() <= '9') {
      s += char(c.unicode());
      digits = true;
    } else if (c == u'.' && !point) {
      s += '.';
      point = true;
    } else {
      break;
    }
    ++i;
  }
  // A text with no digits reads 0, e.g. "-." or "abc".
  if (!digits) return 0.0;
  // An exponent counts only when digits follow it.
  if (i + 1 < n && (t[i] == u'e' || t[i] == u'E')) {
    // Examples: "1e5" reads 100000; "3ex" reads 3 because no digit follows; "2e" reads 2 because
    // nothing follows the e.
    qsizetype j = i + 1;
    std::string e = "e";
    if (t[j] == u'+' || t[j] == u'-') e += char(t[j++].unicode());
    qsizetype k = j;
    while (k < n && t[k].unicode() >= '0' && t[k].unicode() <= '9') e += char(t[k++].unicode());
    if (k > j) s += e;
  }
  const double v = std::strtod(s.c_str(), nullptr);
  // An overflowing text such as "1e999" gives infinity, which reads 0.
  return std::isfinite(v) ? v : 0.0;
}

double value(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return 0.0;
  if (v.typeId() == QMetaType::QString) return val(QStringView(v.toString()));
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? d : 0.0;
}

static QString general(double v, int digits) {
  // Zero and non-finite values print "0".
  if (v == 0.0 || !std::isfinite(v)) return QStringLiteral("0");
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", digits, v);
  std::string s(buf);
  const auto epos = s.find('E');
  std::string mant = s.substr(0, epos);
  // The exponent part is kept as %G writes it, e.g. 1e20 prints "1E+20".
  std::string exp = epos == std::string::npos ? "" : s.substr(epos);
  if (mant.find('.') != std::string::npos) {
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
  }
  return QString::fromStdString(mant + exp);
}

QString text(double v) { return general(v, 15); }
QString text(float v) { return general(static_cast<double>(v), 7); }

double round_half_even(double v, int decimals) {
  if (!std::isfinite(v) || v == 0.0) return v;
  // Away from a half the 15-digit form and the value itself round alike, and n / 10^d is the
  // double nearest n·10^-d just as the digits read back are: no need to write them out.
  static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
  // Only 0 to 6 decimals and scaled values under 1e9 take this path; all others are decided on the
  // digits.
  if (decimals >= 0 && decimals <= 6) {
    const double scale = kScale[decimals];
    const double scaled = std::fabs(v) * scale;
    if (scaled < 1e9) {
      const double whole = std::floor(scaled);
      const double frac = scaled - whole;
      // The tolerance grows with the magnitude. Example: 1.234 to 2 places scales to 123.4, far
      // from a half, and gives 1.23. 2.675 scales to 267.4999…, within the tolerance, and goes to
      // the digit form.
      if (std::fabs(frac - 0.5) > 1e-6 + scaled * 1e-14) {
        const double r = (frac > 0.5 ? whole + 1 : whole) / scale;
        return v < 0 ? -r : r;
      }
    }
  }
  return detail::round_half_even_by_digits(v, decimals);
}

namespace detail {

double round_half_even_by_digits(double v, int decimals) {
  if (!std::isfinite(v) || v == 0.0) return v;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));  // d.dddddddddddddde+XX
  std::string s(buf);
  const auto epos = s.find('e');
  const int exp10 = std::atoi(s.c_str() + epos + 1);
  std::string digits = s.substr(0, 1) + s.substr(2, epos - 2);  // 15 digits
  // Position (index into digits) of the first digit to drop.
  const int cut = exp10 + 1 + decimals;
  if (cut >= static_cast<int>(digits.size())) return v;  // nothing to drop
  // The whole value lies below the last kept place, e.g. 0.0004 to 2 places. Multiplying by v
  // keeps the sign of zero.
  if (cut < 0) return 0.0 * v;
  std::string kept = digits.substr(0, cut);
  const std::string rest = digits.substr(cut);
  bool up;
  if (rest[0] > '5') up = true;
  else if (rest[0] < '5') up = false;
  else {
    bool beyond = rest.find_first_not_of('0', 1) != std::string::npos;
    const int last = kept.empty() ? 0 : kept.back() - '0';
    up = beyond || (last % 2 == 1);
  }
  // Carries through nines, e.g. "199" becomes "200". When every digit carries, or kept is empty, a
  // leading 1 is added, so 0.006 to 2 places gives 0.01.
  if (up) {
    int k = static_cast<int>(kept.size()) - 1;
    while (k >= 0 && kept[k] == '9') kept[k--] = '0';
    if (k >= 0) ++kept[k];
    else { kept.insert(kept.begin(), '1'); }
  }
  // Rebuild: kept holds the digits up to 10^-decimals.
  std::string out = kept.empty() ? std::string("0") : kept;
  // The kept digits are read back as an integer times 10^-decimals, e.g. "268e-2".
  const std::string num = out + "e" + std::to_string(-decimals);
  double r = std::strtod(num.c_str(), nullptr);
  return v < 0 ? -r : r;
}

}  // namespace detail

// '0's before the point set the minimum integer digits. The count of characters after it sets the
// rounding places, and the '0's among them set how many trailing zeros stay.
QString format(double v, QStringView pattern) {
  const qsizetype dot = pattern.indexOf(u'.');
  const QStringView ipat = dot < 0 ? pattern : pattern.left(dot);
  const QStringView fpat = dot < 0 ? QStringView() : pattern.mid(dot + 1);
  const int minInt = static_cast<int>(ipat.count(u'0'));
  const int maxFrac = static_cast<int>(fpat.size());
  const int minFrac = static_cast<int>(fpat.count(u'0'));
  const double r = round_half_even(v, maxFrac);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", maxFrac, std::fabs(r));
  std::string s(buf);
  std::string ip = s.substr(0, s.find('.'));
  std::string fp = maxFrac > 0 ? s.substr(s.find('.') + 1) : std::string();
  while (static_cast<int>(fp.size()) > minFrac && !fp.empty() && fp.back() == '0') fp.pop_back();
  // A lone zero is dropped so that '#' patterns show none: format(0.5, "#.00") gives ".50".
  if (ip == "0") ip.clear();
  while (static_cast<int>(ip.size()) < minInt) ip.insert(ip.begin(), '0');
  std::string out = ip;
  if (dot >= 0) out += "." + fp;
  // The minus sign is shown only when a non-zero digit remains: format(-0.001, "0.##") rounds to
  // -0 and gives "0." without a sign.
  const bool negative = r < 0 && (ip.find_first_not_of('0') != std::string::npos ||
                                  fp.find_first_not_of('0') != std::string::npos);
  return QString::fromStdString((negative ? "-" : "") + out);
}

}  // namespace numbers
