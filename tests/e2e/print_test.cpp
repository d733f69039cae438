// Print preview and printing to a PDF file from the real window: the page
// shows the window's picture the right way up.

#include <QFileInfo>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "program_fixture.h"

namespace {

constexpr int Bins = 20;
using Profile = std::array<double, Bins>;

// How the track pixels spread over the height of their bounding box: the
// share of them in each of Bins horizontal bands, top to bottom.
Profile trackRows(const QImage& picture)
{
    Profile profile{};
    const QRect box = pixelBounds(picture, isTrackPixel);
    if (box.isEmpty())
        return profile;
    int total = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (isTrackPixel(picture.pixel(x, y))) {
                profile[std::min(Bins - 1, (y - box.top()) * Bins / box.height())] += 1;
                ++total;
            }
    for (double& share : profile)
        share /= total;
    return profile;
}

double distance(const Profile& a, const Profile& b, bool flipB)
{
    double d = 0;
    for (int i = 0; i < Bins; ++i)
        d += std::abs(a[i] - b[flipB ? Bins - 1 - i : i]);
    return d;
}

// The picture is upright when it matches the window's spread of track
// rows much better than the same spread turned upside down.
void expectUpright(const QImage& page, const QImage& window, const std::string& what)
{
    const Profile w = trackRows(window);
    const Profile p = trackRows(page);
    const double straight = distance(p, w, false);
    const double flipped = distance(p, w, true);
    EXPECT_LT(straight * 2, flipped) << what << " is mirrored top to bottom (" << straight << " against "
                                     << flipped << ")";
}

} // namespace

class Printing : public ProgramTest {};

TEST_F(Printing, PrintToPdfShowsTheWindowsPictureUpright)
{
    ASSERT_NO_FATAL_FAILURE(startOn(kJunctionLayout));
    const QImage window = viewPicture();
    // Ctrl+P opens the print dialog; its printer prints to a PDF file in the
    // home folder; Enter prints.
    session.key("ctrl+p");
    const unsigned long dialog = session.waitForWindow("^Print$");
    ASSERT_NO_FATAL_FAILURE(expectAlive("Ctrl+P"));
    ASSERT_NE(dialog, 0UL) << "no print dialog";
    session.activate(dialog);
    session.key("Return");
    const std::string pdf = session.folder() + "/home/print.pdf";
    ASSERT_TRUE(E2eSession::waitUntil([&] { return QFileInfo(QString::fromStdString(pdf)).size() > 1000; }))
        << "no PDF was written";
    session.settle(500);
    ASSERT_NO_FATAL_FAILURE(expectAlive("printing"));

    const std::string png = session.folder() + "/page";
    ASSERT_EQ(std::system(("pdftoppm -r 50 -png -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
    const QImage page(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(page.isNull());
    ASSERT_GT(countPixels(page, isTrackPixel), 100) << "the page shows no track";
    expectUpright(page, window, "the printed page");
}

TEST_F(Printing, PrintPreviewShowsThePictureUpright)
{
    ASSERT_NO_FATAL_FAILURE(startOn(kJunctionLayout));
    const QImage window = viewPicture();
    // File > Print Preview: the sixth item of the File menu, after New, Open,
    // Export VRML, Export and Print.
    chooseMenuItem("f", 5);
    const unsigned long preview = session.waitForWindow("Print Preview");
    ASSERT_NO_FATAL_FAILURE(expectAlive("Print Preview"));
    ASSERT_NE(preview, 0UL) << "no print preview";
    session.settle(1000);
    // The page: the white sheet in the middle of the preview's grey.
    const QImage previewPicture = session.screenshot(preview);
    // (below the tool bar, whose fields are white as well).
    const QRect sheet = pixelBounds(
        previewPicture, [](QRgb p) { return p == qRgb(255, 255, 255); },
        QRect(0, 60, previewPicture.width(), previewPicture.height() - 60));
    ASSERT_FALSE(sheet.isEmpty()) << "no page in the preview";
    const QImage shown = previewPicture.copy(sheet);
    ASSERT_GT(countPixels(shown, isTrackPixel), 50) << "the preview shows no track";
    expectUpright(shown, window, "the print preview");
    session.activate(preview);
    session.key("Escape");
    EXPECT_TRUE(session.waitForNoWindow("Print Preview"));
    ASSERT_NO_FATAL_FAILURE(expectAlive("closing the preview"));
}
