// Writes pages/sortierfolge_daten.inc: the weights ICU gives each Windows-1252 character at
// the strength the pages are sorted with (case ignored, punctuation counted), so that a
// system without that ICU sorts pages the same way. Run by erzeuge.sh; fails rather than write
// a table that could not reproduce ICU's order (a contraction, a locale that differs).
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uset.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Windows-1252 0x80..0x9F; the five undefined bytes stand for the C1 control of their value.
const char16_t obere[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t zeichen(int byte) {
    return byte >= 0x80 && byte < 0xA0 ? obere[byte - 0x80] : char16_t(byte);
}

struct Gewicht {
    uint32_t primaer;
    uint32_t sekundaer;
};

UCollator* oeffne(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open(locale, &status);
    ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(c, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(c, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(c, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "ucol_open(%s): %s\n", locale, u_errorName(status));
        std::exit(1);
    }
    return c;
}

// The iterator hands out a 64-bit element as two 32-bit halves, the second marked as
// continuation; put back together, primary and secondary compare as numbers.
std::vector<Gewicht> gewichte(UCollator* c, const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    UCollationElements* e =
        ucol_openElements(c, reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()), &status);
    std::vector<Gewicht> aus;
    for (;;) {
        const int32_t ce = ucol_next(e, &status);
        if (ce == UCOL_NULLORDER || U_FAILURE(status))
            break;
        const uint32_t u = uint32_t(ce);
        if ((u & 0xC0) == 0xC0 && !aus.empty()) {
            aus.back().primaer |= u >> 16;
            aus.back().sekundaer |= (u >> 8) & 0xFF;
            continue;
        }
        aus.push_back({u & 0xFFFF0000u, ((u >> 8) & 0xFF) << 8});
    }
    ucol_closeElements(e);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "ucol_next: %s\n", u_errorName(status));
        std::exit(1);
    }
    aus.erase(std::remove_if(aus.begin(), aus.end(),
                             [](const Gewicht& g) { return g.primaer == 0 && g.sekundaer == 0; }),
              aus.end());
    return aus;
}

bool gleich(const std::vector<Gewicht>& a, const std::vector<Gewicht>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Gewicht& x, const Gewicht& y) {
        return x.primaer == y.primaer && x.sekundaer == y.sekundaer;
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.inc\n", argv[0]);
        return 2;
    }
    UCollator* de = oeffne("de");
    const char* andere[] = {"en", "de_AT", "de_CH", "en_GB", ""};
    std::vector<std::vector<Gewicht>> tabelle(256);
    for (int b = 0; b < 256; ++b)
        tabelle[b] = gewichte(de, std::u16string(1, zeichen(b)));
    for (const char* l : andere) {
        UCollator* c = oeffne(l);
        for (int b = 0; b < 256; ++b)
            if (!gleich(tabelle[b], gewichte(c, std::u16string(1, zeichen(b))))) {
                std::fprintf(stderr, "%s weighs 0x%02X otherwise than de\n", l, b);
                return 1;
            }
        ucol_close(c);
    }
    // A contraction weighs two characters together: those of code page characters (a letter L
    // and a middle dot) go into the table as pairs.
    UErrorCode status = U_ZERO_ERROR;
    USet* kontraktionen = uset_openEmpty();
    ucol_getContractionsAndExpansions(de, kontraktionen, nullptr, true, &status);
    const auto byteVon = [](char16_t z) {
        for (int b = 0; b < 256; ++b)
            if (zeichen(b) == z)
                return b;
        return -1;
    };
    std::vector<std::pair<std::pair<int, int>, std::vector<Gewicht>>> paare;
    for (int32_t i = 0; i < uset_getItemCount(kontraktionen); ++i) {
        UChar s[64];
        UChar32 von, bis;
        const int32_t n = uset_getItem(kontraktionen, i, &von, &bis, s, 64, &status);
        if (n < 2)
            continue;
        bool alle = true;
        for (int32_t k = 0; k < n; ++k)
            alle = alle && byteVon(s[k]) >= 0;
        if (!alle)
            continue;
        if (n != 2) {
            std::fprintf(stderr, "contraction of %d code page characters\n", n);
            return 1;
        }
        const std::u16string text{char16_t(s[0]), char16_t(s[1])};
        paare.push_back({{byteVon(s[0]), byteVon(s[1])}, gewichte(de, text)});
        for (const char* l : andere) {
            UCollator* c = oeffne(l);
            if (!gleich(paare.back().second, gewichte(c, text))) {
                std::fprintf(stderr, "%s weighs a contraction otherwise than de\n", l);
                return 1;
            }
            ucol_close(c);
        }
    }
    uset_close(kontraktionen);
    std::set<uint32_t> primaere, sekundaere;
    std::vector<const std::vector<Gewicht>*> alle;
    alle.reserve(tabelle.size() + paare.size());
    for (const auto& g : tabelle)
        alle.push_back(&g);
    for (const auto& p : paare)
        alle.push_back(&p.second);
    for (const auto* g : alle)
        for (const Gewicht& w : *g) {
            if (w.primaer)
                primaere.insert(w.primaer);
            if (w.sekundaer)
                sekundaere.insert(w.sekundaer);
        }
    if (primaere.size() > 255 || sekundaere.size() > 255) {
        std::fprintf(stderr, "more than 255 weights of a level\n");
        return 1;
    }
    std::map<uint32_t, int> pRang, sRang;
    for (uint32_t p : primaere)
        pRang.emplace(p, int(pRang.size()) + 1);
    for (uint32_t s : sekundaere)
        sRang.emplace(s, int(sRang.size()) + 1);
    std::size_t laengste = 0;
    for (const auto* g : alle)
        laengste = std::max(laengste, g->size());
    FILE* aus = std::fopen(argv[1], "w");
    if (!aus)
        return 1;
    UVersionInfo v;
    ucol_getVersion(de, v);
    std::fprintf(aus,
                 "// Made by tools/sortierfolge/erzeuge.sh from ICU (collation %d.%d.%d.%d); do not edit.\n"
                 "// Per Windows-1252 byte: its weights, each {primary rank, secondary rank}, 0 where a\n"
                 "// level has none.\n",
                 v[0], v[1], v[2], v[3]);
    std::fprintf(aus, "constexpr int sortierGewichteJeZeichen = %zu;\n", laengste);
    const auto gewichteAus = [&](const std::vector<Gewicht>& g) {
        std::fprintf(aus, "{");
        for (std::size_t k = 0; k < g.size(); ++k)
            std::fprintf(aus, "%s{%d, %d}", k ? ", " : "", g[k].primaer ? pRang[g[k].primaer] : 0,
                         g[k].sekundaer ? sRang[g[k].sekundaer] : 0);
        std::fprintf(aus, "}");
    };
    std::fprintf(aus, "constexpr unsigned char sortierGewichte[256][%zu][2] = {\n", laengste);
    for (int b = 0; b < 256; ++b) {
        std::fprintf(aus, "    ");
        gewichteAus(tabelle[b]);
        std::fprintf(aus, ", // 0x%02X U+%04X\n", b, unsigned(zeichen(b)));
    }
    std::fprintf(aus, "};\n");
    std::fprintf(aus, "// Two characters weighed together: first byte, second byte, their weights.\n");
    std::fprintf(aus,
                 "struct SortierPaar {\n    unsigned char erstes, zweites;\n"
                 "    unsigned char gewichte[%zu][2];\n};\n",
                 laengste);
    std::fprintf(aus, "constexpr SortierPaar sortierPaare[%zu] = {\n", paare.size());
    for (const auto& p : paare) {
        std::fprintf(aus, "    {0x%02X, 0x%02X, ", p.first.first, p.first.second);
        gewichteAus(p.second);
        std::fprintf(aus, "},\n");
    }
    std::fprintf(aus, "};\n");
    std::fclose(aus);
    ucol_close(de);
    return 0;
}
