/*
 * Builds the offline HTML page that shows the layout in 3D. writeHead emits the head, with a
 * content policy that allows only inline script and style and data or blob images. writeWebPage
 * then embeds the glTF world, Base64-encoded, in a script element, followed by the compiled viewer
 * script. exportWebPage runs this into a ReplacingFile and reports the outcome as a
 * VrmlExportResult.
 */
#include "export/web_page.h"

#include "doc/document.h"
#include "export/base64_stream.h"
#include "export/gltf_export.h"
#include "export/replacing_file.h"
#include "export/web_text.h"
#include "export/web_viewer_script.h"

namespace {

// Inline scripts and styles only; no request of any kind.
constexpr char Policy[] = "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
                          "img-src data: blob:";

void writeHead(std::ostream& out, const std::string& title)
{
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        << "<meta http-equiv=\"Content-Security-Policy\" content=\"" << Policy << "\">\n"
        << "<meta name=\"generator\" content=\"RavloViewer\">\n"
        << "<title>" << htmlText(title) << "</title>\n</head>\n<body>\n";
}

} // namespace

void writeWebPage(std::ostream& out, CRavloViewerDoc& doc, bool colourByLayer)
{
    // The page declares utf-8, so the layout's title is converted first; an empty title falls back
    // to "Layout".
    const std::string title = utf8Text(doc.tables.title);
    writeHead(out, title.empty() ? std::string("Layout") : title);
    out << "<script type=\"application/octet-stream\" id=\"layout-model\">";
    {
        Base64Buffer encoder(out);
        std::ostream model(&encoder);
        GltfWorldOptions options;
        options.colourByLayer = colourByLayer;
        // everyLayer puts the items of hidden layers in the model too, so the viewer can show
        // them.
        options.everyLayer = true;
        options.compact = true;
        writeGltfWorld(model, doc, options);
        // Flushing hands everything the stream holds to the encoder before finish ends the Base64
        // text.
        model.flush();
        encoder.finish();
    }
    out << "</script>\n<script>";
    const std::string_view script = webViewerScript();
    // The script is written as it is, without escaping, in one call of its known size.
    out.write(script.data(), static_cast<std::streamsize>(script.size()));
    out << "</script>\n</body>\n</html>\n";
}

VrmlExportResult exportWebPage(CRavloViewerDoc& doc, const std::string& targetPath, bool colourByLayer)
{
    VrmlExportResult result;
    ReplacingFile file(targetPath);
    // When the file cannot be opened, nothing is written and the file's error is returned.
    if (!file.stream()) {
        result.error = file.error();
        return result;
    }
    writeWebPage(*file.stream(), doc, colourByLayer);
    // ok comes from commit alone, so a page whose writing failed is reported with the file's
    // error.
    result.ok = file.commit();
    if (!result.ok)
        result.error = file.error();
    return result;
}
