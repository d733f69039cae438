// The web page export read back: the page's title, its policy, the glTF model
// in Base64 (hidden layers written too, the layer list and framed box in the
// scene's extras, end markers per layer) and the viewer script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tiny_gltf.h>

#include "../support/temp_layout.h"
#include "doc/document.h"
#include "export/base64_stream.h"
#include "export/gltf_export.h"
#include "export/web_page.h"
#include "export/web_text.h"
#include "export/web_viewer_script.h"

namespace {

// Encodes through a std::ostream over the Base64Buffer, calling flush and then finish, as the long
// test below does, before the text is read from `out`.
std::string base64(const std::string& bytes)
{
    std::ostringstream out;
    Base64Buffer encoder(out);
    std::ostream in(&encoder);
    in << bytes;
    in.flush();
    encoder.finish();
    return out.str();
}

// Decodes Base64 written without line breaks; throws on a foreign letter.
std::string fromBase64(const std::string& text)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned value = 0;
    // Each letter adds 6 bits, and a byte is taken whenever 8 bits are waiting. For "Zg==", Z is
    // 25 and g is 32, so value becomes 25 · 64 + 32 = 1632 with 12 bits, and (1632 >> 4) & 0xFF =
    // 102, the byte 'f'. The 4 bits left over are dropped at the '='. Only the low bits of value
    // are ever read, so high bits lost in the unsigned shift do no harm.
    int bits = 0;
    for (const char c : text) {
        if (c == '=')
            break;
        const std::size_t v = alphabet.find(c);
        if (v == std::string::npos)
            throw std::runtime_error(std::string("not Base64: ") + c);
        value = (value << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return bytes;
}

TEST(Base64Buffer, EncodesTheStandardVectors)
{
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    // The empty input must give empty text, with no padding.
    for (const auto& [plain, encoded] : cases)
        EXPECT_EQ(base64(plain), encoded) << plain;
}

TEST(Base64Buffer, ABlockLargerThanItsBufferComesBackWhole)
{
    // Every byte value, in a length that is no multiple of three or of the
    // buffer, written in uneven pieces.
    std::string bytes;
    // Makes 200003 bytes, of which (i * 7 + i / 256) & 0xFF covers every byte value. Since 200003
    // = 3 · 66667 + 2, a two-byte tail is left to pad.
    for (int i = 0; i < 200003; ++i)
        bytes += static_cast<char>((i * 7 + i / 256) & 0xFF);
    std::ostringstream out;
    Base64Buffer encoder(out);
    std::ostream in(&encoder);
    // Writes pieces of 1001 bytes: 199 whole pieces, then one of 804.
    for (std::size_t at = 0; at < bytes.size(); at += 1001)
        in.write(bytes.data() + at,
                 static_cast<std::streamsize>(std::min<std::size_t>(1001, bytes.size() - at)));
    in.flush();
    encoder.finish();
    const std::string text = out.str();
    // Every started group of three bytes gives four letters: (200003 + 2) / 3 · 4 = 266672.
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(fromBase64(text), bytes);
}

TEST(WebText, LayoutTextBecomesUtf8)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Main line", "Main line"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},               // UTF-8 already
        {"Caf\xE9", "Caf\xC3\xA9"},                   // Latin-1
        {"\xC3", "\xC3\x83"},                         // a cut-off sequence is Latin-1
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"}, // a surrogate is no UTF-8
    };
    // Valid UTF-8 passes through unchanged. Otherwise, as the cases show, each byte is read as
    // Latin-1 and written as UTF-8, so 0xC3 on its own becomes C3 83.
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(utf8Text(bytes), text) << bytes;
}

TEST(WebText, HtmlSpecialsAreEscaped)
{
    // Escapes all five HTML specials, the apostrophe as a numeric reference.
    EXPECT_EQ(htmlText("Tom's <Yard> & \"Shed\""), "Tom&#39;s &lt;Yard&gt; &amp; &quot;Shed&quot;");
}

// Three straights: T1 on layer 0 (shown), T2 and T3 on layer 1 (hidden);
// layer 2 is defined but holds nothing. T4 on layer 0 is joined to T2 on the
// hidden layer at (20, 30).
const char* const TwoLayers = "TITLE1 \"Harbour <Branch> & Yard\"\n"
                              "LAYERS 0 1 0 0 8421504 0 0 0 0 \"Main\"\n"
                              "LAYERS 1 0 0 0 16711680 0 0 0 0 \"Sidings\"\n"
                              "LAYERS 2 1 0 0 255 0 0 0 0 \"Unused\"\n"
                              "STRAIGHT 1 0 0 0 0 HO 1\nE -20 0 270\nE 20 0 90\nEND\n"
                              "STRAIGHT 2 1 0 0 0 HO 1\nE -20 30 270\nT 4 20 30 90\nEND\n"
                              "STRAIGHT 3 1 0 0 0 HO 1\nE -20 -30 270\nE 20 -30 90\nEND\n"
                              "STRAIGHT 4 0 0 0 0 HO 1\nT 2 20 30 270\nE 40 30 90\nEND\n";

// The written page and what is read back from it: the Base64 model text, the glTF it decodes to,
// and tinygltf's errors, with " not loaded" added when loading fails.
struct Page {
    std::string html;
    std::string modelText; // the Base64 between the model's script tags
    tinygltf::Model model;
    std::string errors;
};

Page writePage(CRavloViewerDoc& doc)
{
    std::ostringstream out;
    writeWebPage(out, doc, false);
    Page page;
    page.html = out.str();
    const std::string open = "<script type=\"application/octet-stream\" id=\"layout-model\">";
    const std::size_t start = page.html.find(open);
    // Without the model's script tag, only the HTML is filled in and errors stays empty.
    if (start == std::string::npos)
        return page;
    const std::size_t end = page.html.find("</script>", start);
    page.modelText = page.html.substr(start + open.size(), end - start - open.size());
    const std::string glb = fromBase64(page.modelText);
    std::string warnings;
    tinygltf::TinyGLTF loader;
    // The decoded bytes are loaded as binary glTF from memory; warnings are collected but not
    // checked.
    if (!loader.LoadBinaryFromMemory(&page.model, &page.errors, &warnings,
                                     reinterpret_cast<const unsigned char*>(glb.data()),
                                     static_cast<unsigned>(glb.size())))
        page.errors += " not loaded";
    return page;
}

std::vector<std::string> nodeNames(const tinygltf::Model& m)
{
    std::vector<std::string> names;
    for (const tinygltf::Node& n : m.nodes)
        names.push_back(n.name);
    return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

class WebPageExport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(doc.onOpenDocument(layout.path())); }
    // Members are built in declaration order, so the layout file exists before doc is made; SetUp
    // then opens it. Each test gets a fresh fixture.
    TempLayout layout{TwoLayers};
    CRavloViewerDoc doc{"/nonexistent-profile-folder"};
};

TEST_F(WebPageExport, TitleIsTheLayoutsTitleEscaped)
{
    const Page page = writePage(doc);
    EXPECT_TRUE(page.html.starts_with("<!DOCTYPE html>\n"));
    EXPECT_NE(page.html.find("<title>Harbour &lt;Branch&gt; &amp; Yard</title>"), std::string::npos);
    EXPECT_TRUE(page.html.ends_with("</html>\n"));
}

TEST(WebPageTitle, FromTheTitleRecord)
{
    // A quoted title loses its quotes, and an unquoted one loses the blanks around it and the
    // carriage return. Latin-1 becomes UTF-8. A TITLE2 on its own, or an empty TITLE1, gives the
    // title Layout.
    const std::pair<const char*, const char*> cases[] = {
        {"TITLE1 \"Millbrook & Western\"\n", "<title>Millbrook &amp; Western</title>"},
        {"TITLE1   Plain words  \r\n", "<title>Plain words</title>"},
        {"TITLE1 \"Caf\xE9 Junction\"\n", "<title>Caf\xC3\xA9 Junction</title>"},
        {"TITLE2 \"Only the second\"\n", "<title>Layout</title>"},
        {"TITLE1\n", "<title>Layout</title>"},
    };
    for (const auto& [record, title] : cases) {
        SCOPED_TRACE(record);
        TempLayout layout{std::string(record) + "LAYERS 0 1 0 0 0 0 0 0 0 \"Main\"\n"};
        CRavloViewerDoc doc{"/nonexistent-profile-folder"};
        ASSERT_TRUE(doc.onOpenDocument(layout.path()));
        std::ostringstream out;
        writeWebPage(out, doc, false);
        EXPECT_NE(out.str().find(title), std::string::npos);
    }
}

TEST_F(WebPageExport, PolicyLetsThePageLoadNothing)
{
    const Page page = writePage(doc);
    EXPECT_NE(page.html.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                             "script-src 'unsafe-inline'; style-src 'unsafe-inline';"),
              std::string::npos);
    // No src= or href= attribute appears anywhere, so the page names no outside file to fetch.
    EXPECT_EQ(page.html.find("src=\""), std::string::npos);
    EXPECT_EQ(page.html.find("href=\""), std::string::npos);
}

TEST_F(WebPageExport, ModelHoldsTheHiddenLayersItems)
{
    const Page page = writePage(doc);
    ASSERT_TRUE(page.errors.empty()) << page.errors;
    const std::vector<std::string> names = nodeNames(page.model);
    // T2 and T3 lie on the hidden layer 1, yet they are in the page's model, along with the Fit
    // and Base plane nodes.
    for (const char* title : {"T1 Straight Track", "T2 Straight Track", "T3 Straight Track",
                              "T4 Straight Track", "Fit", "Base plane"})
        EXPECT_TRUE(contains(names, title)) << title;

    // The .glb leaves the hidden layer out.
    std::ostringstream glb;
    writeGltfWorld(glb, doc, false);
    EXPECT_EQ(glb.str().find("T2 Straight Track"), std::string::npos);
    EXPECT_NE(glb.str().find("T1 Straight Track"), std::string::npos);
}

TEST_F(WebPageExport, SceneListsTheLayersAsTheLayersDialog)
{
    const Page page = writePage(doc);
    ASSERT_TRUE(page.errors.empty()) << page.errors;
    const tinygltf::Value& layers = page.model.scenes.at(0).extras.Get("layers");
    ASSERT_TRUE(layers.IsArray());
    ASSERT_EQ(layers.ArrayLen(), 3u);
    struct Expected {
        int number;
        const char* name;
        bool visible, used;
    };
    const Expected expected[] = {
        {0, "1 - Main", true, true}, {1, "2 - Sidings", false, true}, {2, "3 - Unused", true, false}};
    for (int i = 0; i < 3; ++i) {
        const tinygltf::Value& l = layers.Get(i);
        EXPECT_EQ(l.Get("number").GetNumberAsInt(), expected[i].number);
        EXPECT_EQ(l.Get("name").Get<std::string>(), expected[i].name);
        EXPECT_EQ(l.Get("visible").Get<bool>(), expected[i].visible) << i;
        EXPECT_EQ(l.Get("used").Get<bool>(), expected[i].used) << i;
    }
}

TEST_F(WebPageExport, SceneCarriesTheFramedBox)
{
    const Page page = writePage(doc);
    const tinygltf::Value& bounds = page.model.scenes.at(0).extras.Get("bounds");
    ASSERT_TRUE(bounds.IsArray());
    ASSERT_EQ(bounds.ArrayLen(), 6u);
    // Ends from x -20 to 40 and y -30 to 30, each end's box reaching a
    // little beyond it; straights draw nothing outside their ends' boxes, so
    // the framed box is the document's bounds.
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(bounds.Get(i).GetNumberAsDouble(), doc.tables.bounds[i]) << i;
    const double expected[4] = {-20, -30, 40, 30};
    for (int i = 0; i < 4; ++i) {
        // Entries 0, 1, 3 and 4 are the x and y minimums and maximums; i < 2 ? i : i + 1 skips the
        // z minimum at 2. Each must lie beyond its end's coordinate by less than 2; for example,
        // the x minimum must fall between -22 and -20.
        const double b = bounds.Get(i < 2 ? i : i + 1).GetNumberAsDouble();
        EXPECT_GT(std::abs(b), std::abs(expected[i])) << i;
        EXPECT_LT(std::abs(b), std::abs(expected[i]) + 2) << i;
    }
}

TEST_F(WebPageExport, EndMarkersGoWithTheLayersThatShowThem)
{
    const Page page = writePage(doc);
    ASSERT_TRUE(page.errors.empty()) << page.errors;
    // Open ends of layer 0 (T1, T4), of layer 1 (T2, T3); the join of T2 and
    // T4 has no marker (it is no turntable join).
    std::vector<std::vector<int>> groups;
    for (const tinygltf::Node& n : page.model.nodes) {
        if (n.name != "Track ends")
            continue;
        std::vector<int> layers;
        // A node carries either a list under "layers" or a single number under "layer"; both
        // become a list here.
        if (n.extras.Has("layers")) {
            for (std::size_t i = 0; i < n.extras.Get("layers").ArrayLen(); ++i)
                layers.push_back(n.extras.Get("layers").Get(static_cast<int>(i)).GetNumberAsInt());
        } else
            layers.push_back(n.extras.Get("layer").GetNumberAsInt());
        groups.push_back(layers);
    }
    // Sorting keeps the result independent of the order of the nodes.
    std::sort(groups.begin(), groups.end());
    const std::vector<std::vector<int>> expected = {{0}, {0, 1}, {1}};
    EXPECT_EQ(groups, expected);
}

TEST_F(WebPageExport, ViewerScriptFollowsTheModel)
{
    const Page page = writePage(doc);
    const std::string_view script = webViewerScript();
    ASSERT_GT(script.size(), 100000u) << "three.js is bundled";
    EXPECT_LT(script.size(), 1000000u);
    // The script is written inline in a <script> element, which any "</script" inside it would
    // close early.
    EXPECT_EQ(script.find("</script"), std::string::npos);
    EXPECT_NE(script.find("layout-model"), std::string::npos);
    const std::size_t at = page.html.find(std::string("<script>") + std::string(script.substr(0, 200)));
    EXPECT_NE(at, std::string::npos);
    // The viewer's code must come after the model's tag in the page.
    EXPECT_GT(at, page.html.find("id=\"layout-model\""));
}

TEST(WebPageSize, AtMostOnePointFourTimesTheGlbPlusTheViewer)
{
    for (const char* example : {"realistic_layout.mrv", "every_track.mrv"}) {
        SCOPED_TRACE(example);
        CRavloViewerDoc doc{"/nonexistent-profile-folder"};
        ASSERT_TRUE(doc.onOpenDocument(std::string(RAVLO_SOURCE_DIR) + "/examples/" + example));
        doc.drawStructures = true;
        std::ostringstream glb, page;
        writeGltfWorld(glb, doc, false);
        writeWebPage(page, doc, false);
        // For example, a .glb of 1,000,000 bytes allows a page of up to 1,400,000 bytes plus the
        // script. Base64 on its own turns every 3 bytes into 4 letters, about 1.33 times the size.
        const double limit = 1.4 * static_cast<double>(glb.str().size()) + webViewerScript().size();
        EXPECT_LE(static_cast<double>(page.str().size()), limit);
        // The model is there, in its compact form: positions without normals
        // take half the vertex bytes, 16-bit indices half the index bytes.
        EXPECT_GT(static_cast<double>(page.str().size()), 0.5 * glb.str().size() + webViewerScript().size());
    }
}

} // namespace
