// The generated assets in the build tree: every listed icon as a standalone SVG the loader
// can read, every effect a clean WAV, every song a whole Ogg Vorbis stream, and fonts that
// carry Latin, Turkish and Cyrillic letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/asset_names.h"

namespace ie::test {
namespace {

namespace fs = std::filesystem;

// Checks the built asset files at the level of their bytes, with small readers for WAV, Ogg and
// font tables instead of decoder libraries. ReadFile loads a file whole, Le and Be take integers
// out of it (little-endian for WAV and Ogg, big-endian for fonts), and the readers turn those into
// fields or a failure for the tests to judge. The names to check come from icons.txt in the source
// tree and from the lists in the assets namespace, so a listed name without a file fails. Damaged
// songs and absent letters are also fed in, to show that the readers can say no.
const fs::path kAssets = IE_ASSET_DIR;
const fs::path kSourceAssets = fs::path(IE_TEST_DIR).parent_path() / "assets";  // IE_TEST_DIR is tests/

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string,
// which the WAV, Ogg and font readers all reject.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads a little-endian number of up to four bytes, highest byte first: 44 AC 00 00 becomes
// 0xAC44, or 44100. The caller must make sure the bytes exist. The cast to uint8_t stops a byte
// above 0x7F from being sign-extended over the higher bits.
uint32_t Le(const std::string& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(d[at + i]);
    return v;
}

// The big-endian counterpart, with the same demand on the caller: 04 16 becomes 0x0416.
uint32_t Be(const std::string& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<uint8_t>(d[at + i]);
    return v;
}

std::vector<std::string> IconNames() {
    std::vector<std::string> names;
    std::ifstream in(kSourceAssets / "icons.txt");
    std::string line;
    while (std::getline(in, line)) {
        // Cuts off a comment. Without a '#', find gives npos and substr keeps the whole line.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string w;
        while (words >> w) names.push_back(w);
    }
    return names;
}

TEST(Icons, EveryListedIconIsAStandaloneSvg) {
    const auto names = IconNames();
    // A missing list reads as zero names, and the loop below would then pass without checking
    // anything.
    ASSERT_GT(names.size(), 100u) << "icons.txt not found or nearly empty";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const fs::path file = kAssets / assets::kIconDir / (name + ".svg");
        ASSERT_TRUE(fs::exists(file)) << file;
        const std::string svg = ReadFile(file);
        const size_t open = svg.find("<svg ");
        ASSERT_NE(open, std::string::npos);
        // Only the opening tag is searched for the attributes, so a width on some inner shape
        // cannot stand in for one on the svg element.
        const std::string tag = svg.substr(open, svg.find('>', open) - open);
        EXPECT_NE(tag.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
        EXPECT_NE(tag.find("width=\""), std::string::npos);
        EXPECT_NE(tag.find("height=\""), std::string::npos);
        EXPECT_NE(tag.find("viewBox=\""), std::string::npos);
        EXPECT_NE(svg.find("</svg>"), std::string::npos);
        EXPECT_NE(svg.find("<path"), std::string::npos);
        // The renderer's SVG reader cannot follow references.
        EXPECT_EQ(svg.find("<use"), std::string::npos);
    }
}

// A flipped alias must come out mirrored, not as a copy of the icon it points at.
TEST(Icons, AliasesKeepTheirTransform) {
    // The right-pointing icon is the alias here: it carries the mirroring, and the left-pointing
    // one is drawn directly.
    const std::string right = ReadFile(kAssets / assets::kIconDir / "backhand-index-pointing-right.svg");
    const std::string left = ReadFile(kAssets / assets::kIconDir / "backhand-index-pointing-left.svg");
    ASSERT_FALSE(right.empty());
    EXPECT_NE(right.find("scale(-1 1)"), std::string::npos);
    EXPECT_EQ(left.find("scale(-1 1)"), std::string::npos);
}

// The fields of a WAV's "fmt " chunk and its 16-bit samples. Fields still at 0 mean that no such
// chunk was read.
struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<int16_t> samples;
};

// Reads a RIFF WAV; an empty sample list means it did not parse.
Wav ReadWav(const std::string& d) {
    Wav w;
    if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return w;
    size_t at = 12;
    // After the 12-byte RIFF header come chunks, each with a four-letter id and a size. Those with
    // other ids are stepped over.
    while (at + 8 <= d.size()) {
        const std::string id = d.substr(at, 4);
        const uint32_t size = Le(d, at + 4, 4);
        // A chunk that claims more bytes than the file has makes the whole file unreadable;
        // samples already read are dropped too.
        if (at + 8 + size > d.size()) return Wav{};
        if (id == "fmt " && size >= 16) {
            w.format = static_cast<int>(Le(d, at + 8, 2));
            w.channels = static_cast<int>(Le(d, at + 10, 2));
            w.rate = static_cast<int>(Le(d, at + 12, 4));
            w.bits = static_cast<int>(Le(d, at + 22, 2));
        } else if (id == "data") {
            // Writing the test as i + 1 < size avoids an underflow at size 0 and leaves out an odd
            // last byte.
            for (size_t i = 0; i + 1 < size; i += 2) {
                w.samples.push_back(static_cast<int16_t>(Le(d, at + 8 + i, 2)));
            }
        }
        // Chunks start at even offsets, so an odd size has one padding byte after it: size 5 moves
        // on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return w;
}

TEST(Sounds, EveryEffectIsAShortCleanMonoWav) {
    std::set<std::string_view> seen;
    for (std::string_view path : assets::kEffects) {
        SCOPED_TRACE(std::string(path));
        EXPECT_TRUE(seen.insert(path).second) << "listed twice";
        const fs::path file = kAssets / (std::string(path) + ".wav");
        ASSERT_TRUE(fs::exists(file)) << file;
        const Wav w = ReadWav(ReadFile(file));
        ASSERT_FALSE(w.samples.empty()) << "not a readable WAV";
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        // One channel is expected, so samples over rate gives the length: 22050 samples at 44100
        // are half a second.
        const double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 3.0);
        int peak = 0;
        int railHits = 0;
        double energy = 0;
        for (int16_t s : w.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Counts both -32767 and -32768 as the lower limit, since a clipped sound may stop at
            // either.
            if (s >= 32767 || s <= -32767) ++railHits;
            energy += static_cast<double>(s) * s;
        }
        // Loudness relative to full scale: an RMS of 3276.8 is a tenth of 32768, so -20 dB. The
        // limit of -40 dB is an RMS of about 328.
        const double rmsDb = 20 * std::log10(std::sqrt(energy / w.samples.size()) / 32768.0);
        EXPECT_GT(peak, 32768 * 0.2) << "nearly silent";
        EXPECT_LT(peak, 32768 * 0.95) << "too hot";
        EXPECT_EQ(railHits, 0) << "clipped";
        EXPECT_GT(rmsDb, -40.0);
        // Faded at both ends: no click when the sound starts or stops.
        EXPECT_LT(std::abs(w.samples.front()), 330);
        EXPECT_LT(std::abs(w.samples.back()), 330);
    }
}

// CRC of an Ogg page (polynomial 0x04c11db7, no reflection), with the CRC field zeroed.
uint32_t OggCrc(const std::string& page) {
    uint32_t crc = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        // Bytes 22 to 25 hold the checksum itself, which was computed with zeros in their place.
        const uint8_t byte = (i >= 22 && i < 26) ? 0 : static_cast<uint8_t>(page[i]);
        crc ^= static_cast<uint32_t>(byte) << 24;
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// Result of a stream check. ok is set only after the whole file has passed; otherwise error says
// what stopped the walk, and the other fields may be partly filled.
struct OggInfo {
    bool ok = false;
    std::string error;
    int channels = 0;
    long rate = 0;
    double seconds = 0;
};

// Walks every page of an Ogg Vorbis file: checksums, sequence numbers and the end mark.
OggInfo ReadOgg(const std::string& d) {
    OggInfo info;
    size_t at = 0;
    uint32_t expectSeq = 0;
    bool eos = false;
    int64_t lastGranule = 0;
    while (at < d.size()) {
        // The fixed part of a page header is 27 bytes; its last byte is the number of segment
        // sizes that follow.
        if (d.size() - at < 27 || d.compare(at, 4, "OggS") != 0) { info.error = "bad page start"; return info; }
        const int segments = static_cast<uint8_t>(d[at + 26]);
        if (d.size() - at < 27u + segments) { info.error = "truncated page header"; return info; }
        size_t body = 0;
        // The body length is the sum of the segment sizes: entries 255, 255 and 10 make 520 bytes.
        for (int i = 0; i < segments; ++i) body += static_cast<uint8_t>(d[at + 27 + i]);
        const size_t length = 27 + segments + body;
        if (d.size() - at < length) { info.error = "truncated page"; return info; }
        const std::string page = d.substr(at, length);
        // Checked before other fields are used, so the errors below speak of pages that arrived
        // intact.
        if (OggCrc(page) != Le(page, 22, 4)) { info.error = "checksum mismatch"; return info; }
        if (Le(page, 18, 4) != expectSeq++) { info.error = "page out of sequence"; return info; }
        // eos still describes the previous page here; it is updated afterwards, so the end page
        // itself passes and whatever follows it does not.
        if (eos) { info.error = "data after the end page"; return info; }
        const uint8_t flags = static_cast<uint8_t>(page[5]);
        eos = (flags & 4) != 0;
        // The position is 64 bits wide and Le returns 32, hence two halves. In Vorbis it counts
        // the samples up to the end of the page, so the last one gives the song's length.
        lastGranule = static_cast<int64_t>(Le(page, 6, 4)) | (static_cast<int64_t>(Le(page, 10, 4)) << 32);
        // expectSeq has already been raised, so 1 means the first page, whose body must begin with
        // the Vorbis identification header.
        if (expectSeq == 1) {
            const std::string id = page.substr(27 + segments);
            if (id.size() < 30 || id.compare(0, 7, "\x01vorbis") != 0) { info.error = "no Vorbis header"; return info; }
            info.channels = static_cast<uint8_t>(id[11]);
            info.rate = static_cast<long>(Le(id, 12, 4));
        }
        at += length;
    }
    // Catches a file cut exactly between two pages, where each remaining page is intact. Empty
    // input ends here too, as the loop never runs.
    if (!eos) { info.error = "no end-of-stream page"; return info; }
    // Also keeps the division below from dividing by zero. For example, 1323000 samples at 44100
    // are 30 seconds.
    if (info.rate <= 0) { info.error = "no sample rate"; return info; }
    info.seconds = static_cast<double>(lastGranule) / info.rate;
    info.ok = true;
    return info;
}

TEST(Music, EverySongIsAWholeOggVorbisLoop) {
    std::set<std::string_view> seen;
    for (std::string_view path : assets::kSongs) {
        SCOPED_TRACE(std::string(path));
        EXPECT_TRUE(seen.insert(path).second) << "listed twice";
        const fs::path file = kAssets / (std::string(path) + ".ogg");
        ASSERT_TRUE(fs::exists(file)) << file;
        const auto size = fs::file_size(file);
        EXPECT_GT(size, 100u * 1024);
        EXPECT_LT(size, 3u * 1024 * 1024) << "keep songs small";
        const OggInfo ogg = ReadOgg(ReadFile(file));
        ASSERT_TRUE(ogg.ok) << ogg.error;
        EXPECT_EQ(ogg.channels, 2);
        EXPECT_EQ(ogg.rate, 44100);
        EXPECT_GE(ogg.seconds, 20.0);
        EXPECT_LE(ogg.seconds, 150.0);
    }
    // Songs named in asset_names.h and in the music box come from the scores.
    for (std::string_view path : assets::kMusicBox) EXPECT_TRUE(seen.count(path)) << path;
}

// The stream check itself: a cut-off or damaged file is caught.
TEST(Music, DamagedStreamsAreRejected) {
    const std::string song = ReadFile(kAssets / (std::string(assets::kSahneMusic) + ".ogg"));
    // The untouched song must pass first, or the refusals below would prove nothing.
    ASSERT_TRUE(ReadOgg(song).ok);
    // Which error comes depends on where the cut falls, inside a page or between two, so any
    // message will do.
    EXPECT_EQ(ReadOgg(song.substr(0, song.size() / 2)).error.empty(), false);
    std::string flipped = song;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x20);
    EXPECT_EQ(ReadOgg(flipped).error, "checksum mismatch");
    EXPECT_FALSE(ReadOgg("").ok);
}

TEST(Music, EveryScoreIsAListedSong) {
    int scores = 0;
    for (const auto& entry : fs::directory_iterator(kSourceAssets / "music")) {
        if (entry.path().extension() != ".txt") continue;
        ++scores;
        const std::string path = "music/" + entry.path().stem().string();
        EXPECT_NE(std::find(assets::kSongs.begin(), assets::kSongs.end(), path), assets::kSongs.end())
            << path << " has a score but is not in asset_names.h";
    }
    // Every score was found in the list, so equal counts mean the reverse as well: no listed song
    // lacks a score, given that the list has no duplicates.
    EXPECT_EQ(scores, static_cast<int>(assets::kSongs.size()));
}

// Looks a code point up in the font's Unicode cmap (format 4 or 12).
bool HasGlyph(const std::string& f, uint32_t cp) {
    if (f.size() < 12) return false;
    const uint32_t tables = Be(f, 4, 2);
    size_t cmap = 0;
    for (uint32_t i = 0; i < tables; ++i) {
        // Table records follow the 12-byte header, 16 bytes each, with the name first and the
        // table's offset at byte 8.
        const size_t rec = 12 + 16 * i;
        if (rec + 16 > f.size()) return false;
        if (f.compare(rec, 4, "cmap") == 0) cmap = Be(f, rec + 8, 4);
    }
    // Offset 0 can stand for "not found" because the font's own header lies there.
    if (cmap == 0 || cmap + 4 > f.size()) return false;
    const uint32_t subtables = Be(f, cmap + 2, 2);
    for (uint32_t i = 0; i < subtables; ++i) {
        const size_t rec = cmap + 4 + 8 * i;
        if (rec + 8 > f.size()) return false;
        const uint32_t platform = Be(f, rec, 2), encoding = Be(f, rec + 2, 2);
        const size_t sub = cmap + Be(f, rec + 4, 4);
        // Keeps the Unicode subtables: platform 0, or platform 3 with encoding 1 or 10. Others
        // number characters differently, so a match there would mean nothing.
        if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))) continue;
        if (sub + 4 > f.size()) continue;
        const uint32_t format = Be(f, sub, 2);
        // Format 4 stores 16-bit codes, so a code point above 0xffff can be found only through
        // format 12.
        if (format == 4 && cp <= 0xffff) {
            const uint32_t segs = Be(f, sub + 6, 2) / 2;
            // Four parallel arrays of two-byte entries, with two padding bytes after the first.
            // With 10 segments they start at 14, 36, 56 and 76 from the subtable.
            const size_t ends = sub + 14, starts = ends + 2 * segs + 2;
            const size_t deltas = starts + 2 * segs, offsets = deltas + 2 * segs;
            // The offsets array lies last, so this one check covers all four.
            if (offsets + 2 * segs > f.size()) continue;
            for (uint32_t s = 0; s < segs; ++s) {
                const uint32_t end = Be(f, ends + 2 * s, 2), start = Be(f, starts + 2 * s, 2);
                if (cp < start || cp > end) continue;
                const uint32_t delta = Be(f, deltas + 2 * s, 2), range = Be(f, offsets + 2 * s, 2);
                uint32_t glyph = 0;
                if (range == 0) {
                    // The sum wraps at 16 bits, which lets delta act as a negative number: 0x41 +
                    // 0xFFE3 = 0x10024, masked to glyph 0x24.
                    glyph = (cp + delta) & 0xffff;
                } else {
                    // The stored range is a byte distance from its own entry in the offsets array,
                    // so that entry's position is part of the sum.
                    const size_t at = offsets + 2 * s + range + 2 * (cp - start);
                    if (at + 2 > f.size()) continue;
                    glyph = Be(f, at, 2);
                    // Glyph 0 means "missing" and must stay 0; adding delta would make it look
                    // like a real glyph.
                    if (glyph != 0) glyph = (glyph + delta) & 0xffff;
                }
                // A segment can cover the code point and still have no glyph for it, so the search
                // goes on.
                if (glyph != 0) return true;
            }
        } else if (format == 12) {
            // Each group is 12 bytes and begins with its first and last code point, both
            // inclusive.
            const uint32_t groups = Be(f, sub + 12, 4);
            for (uint32_t g = 0; g < groups; ++g) {
                const size_t at = sub + 16 + 12 * g;
                if (at + 12 > f.size()) break;
                if (cp >= Be(f, at, 4) && cp <= Be(f, at + 4, 4)) return true;
            }
        }
    }
    return false;
}

TEST(Fonts, RegularAndBoldCoverTheGamesLanguages) {
    // English, Turkish (ğ ş ı İ ç ö ü), Russian (Ж щ Ё), Spanish (ñ ¡ ¿ á).
    const std::vector<uint32_t> letters = {'A', 'z', '$', 0x11f, 0x15f, 0x131, 0x130, 0xe7, 0xf6, 0xfc,
                                           0x416, 0x449, 0x401, 0xf1, 0xa1, 0xbf, 0xe1};
    for (std::string_view path : {assets::kFontRegular, assets::kFontBold}) {
        SCOPED_TRACE(std::string(path));
        const fs::path file = kAssets / std::string(path);
        ASSERT_TRUE(fs::exists(file)) << file;
        const std::string font = ReadFile(file);
        ASSERT_GT(font.size(), 50u * 1024);
        // The second accepted value is "OTTO" in ASCII, the mark of OpenType fonts with CFF
        // outlines.
        const uint32_t magic = Be(font, 0, 4);
        EXPECT_TRUE(magic == 0x00010000u || magic == 0x4f54544fu) << "not a TrueType/OpenType font";
        for (uint32_t cp : letters) EXPECT_TRUE(HasGlyph(font, cp)) << "no glyph for U+" << std::hex << cp;
    }
}

// The glyph lookup itself: a code point no UI font draws is reported missing.
TEST(Fonts, GlyphLookupReportsAbsentLetters) {
    const std::string font = ReadFile(kAssets / std::string(assets::kFontRegular));
    ASSERT_FALSE(font.empty());
    // The highest code point tests the path past format 4, while 0xe000 fits in 16 bits and can go
    // through the segments.
    EXPECT_FALSE(HasGlyph(font, 0x10ffff));
    EXPECT_FALSE(HasGlyph(font, 0xe000));  // private use area
    // Ten bytes are fewer than the 12-byte header, so the first size check answers.
    EXPECT_FALSE(HasGlyph(std::string("not a font"), 'A'));
}

} // namespace
} // namespace ie::test
