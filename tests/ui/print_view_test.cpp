#include <QOpenGLContext>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>

#include <functional>

#include "doc/document.h"
#include "frame_fixture.h"
#include "ui/print_view.h"

namespace {

struct SizeCase {
    QSize client, page;
    QSize bitmap;
    QRect destination;
};

// Worked out by hand: the largest rectangle of the window's proportions in
// the page, halved while above 20,000,000 pixels, stretched back to fill it.
TEST(PrintGeometry, BitmapFitsThePageAndIsHalvedBelowTheLimit)
{
    const SizeCase cases[] = {
        // A4 at 1200 dpi, landscape window: 9921 x 7441 is 73.8 M pixels,
        // one halving gives 4960 x 3720 (18.45 M); it fills the page width.
        {{800, 600}, {9921, 14031}, {4960, 3720}, {0, 3295, 9921, 7441}},
        // A portrait window on an A4 page at 600 dpi: 4960 x 6613 (32.8 M)
        // is halved once.
        {{600, 800}, {4960, 7016}, {2480, 3306}, {0, 202, 4960, 6612}},
        // A portrait window on a landscape page fills the page height.
        {{600, 800}, {7016, 4960}, {3720, 4960}, {1648, 0, 3720, 4960}},
        // Small enough: no halving; a landscape window gets the page width.
        {{1000, 500}, {800, 1100}, {800, 400}, {0, 350, 800, 400}},
        // A page of 10,000 x 10,000 and a square window: halved twice.
        {{300, 300}, {10000, 10000}, {2500, 2500}, {0, 0, 10000, 10000}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.client.width() << "x" << c.client.height() << " on "
                                        << c.page.width() << "x" << c.page.height());
        const QSize bitmap = printBitmapSize(c.client, c.page, false);
        EXPECT_EQ(bitmap, c.bitmap);
        EXPECT_LE(static_cast<long long>(bitmap.width()) * bitmap.height(), MaxPrintPixels);
        EXPECT_EQ(printDestination(bitmap, c.page), c.destination);
    }
}

TEST(PrintGeometry, PreviewRendersAtTheWindowSize)
{
    EXPECT_EQ(printBitmapSize({812, 533}, {9921, 14031}, true), QSize(812, 533));
    EXPECT_TRUE(printDestination(QSize(), {100, 100}).isNull());
}

// Pixels of a PDF page as an image, through pdftoppm.
QImage pdfPage(const QString& pdf, const QString& prefix, int dpi)
{
    QProcess run;
    run.start("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, prefix});
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return QImage();
    return QImage(prefix + ".png");
}

int pdfPageCount(const QString& pdf)
{
    QProcess run;
    run.start("pdfinfo", {pdf});
    run.waitForFinished(60000);
    const QString info = QString::fromLocal8Bit(run.readAllStandardOutput());
    const QRegularExpression pages("Pages:\\s+(\\d+)");
    const auto match = pages.match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

int countPixelsWhere(QSize size, const std::function<bool(int, int)>& test)
{
    int n = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            n += test(x, y) ? 1 : 0;
    return n;
}

TEST_F(FrameTest, PrintingToPdfGivesOnePageWithThePicture)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("print.mrv", twoLayerLayout())));
    const QString pdf = files.filePath("print.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    frame->printTo(printer, false);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(pdfPageCount(pdf), 1);

    const QImage page = pdfPage(pdf, files.filePath("page"), 40);
    ASSERT_FALSE(page.isNull());
    // The window is wider than high: the picture spans the page width,
    // centred in height. It shows the two straights' track; the middle of
    // the page, between them, shows the base plane.
    const QRect middle(page.width() / 4, page.height() * 2 / 5, page.width() / 2, page.height() / 5);
    EXPECT_GT(countNonWhite(page, middle), middle.width() * middle.height() / 10);
    EXPECT_GT(countTrack(page), page.width() / 2);
    // Above and below the picture the paper stays white.
    EXPECT_EQ(countNonWhite(page, QRect(0, 0, page.width(), page.height() / 8)), 0);
    EXPECT_EQ(countNonWhite(page, QRect(0, page.height() * 7 / 8, page.width(), page.height() / 8)), 0);
}

// The command line's picture of the same layout at the window's size is
// the window's picture, pixel for pixel.
TEST_F(FrameTest, RenderCommandGivesTheWindowsPicture)
{
    const QString path = writeLayout("render.mrv", twoLayerLayout());
    ASSERT_TRUE(frame->openLayout(path));
    CRavloViewerView& view = frame->view();
    const QImage window = view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const QString out = files.filePath("render.png");
    QProcess program;
    program.start(
        QStringLiteral(RAVLO_EXE),
        {"--render", out, "--size", QStringLiteral("%1x%2").arg(window.width()).arg(window.height()), path});
    ASSERT_TRUE(program.waitForFinished(60000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QImage rendered = QImage(out).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rendered.size(), window.size());
    EXPECT_GT(countTrack(window), 1000);
    const int differing = countPixelsWhere(window.size(), [&](int x, int y) {
        const QRgb a = window.pixel(x, y), b = rendered.pixel(x, y);
        return std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 ||
               std::abs(qBlue(a) - qBlue(b)) > 2;
    });
    EXPECT_EQ(differing, 0);
}

TEST_F(FrameTest, PrintedPictureIsTheWindowsPixelForPixel)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("direct.mrv", twoLayerLayout())));
    CRavloViewerView& view = frame->view();
    const QImage window = view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const QImage printed = renderViewPicture(view, window.size());
    ASSERT_FALSE(printed.isNull());
    ASSERT_EQ(printed.size(), window.size());
    // Drawn by the same renderer into a target of its own, the picture is
    // the window's, upright: the tracks at y = 0 and y = 20 and the axes at
    // the lower left stay where the window has them.
    const int windowTrack = countTrack(window);
    EXPECT_GT(windowTrack, 1000);
    EXPECT_EQ(countTrack(printed), windowTrack);
    QRect where;
    const int differing = countPixelsWhere(window.size(), [&](int x, int y) {
        const QRgb a = window.pixel(x, y), b = printed.pixel(x, y);
        const bool differs = std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 ||
                             std::abs(qBlue(a) - qBlue(b)) > 2;
        if (differs)
            where |= QRect(x, y, 1, 1);
        return differs;
    });
    EXPECT_EQ(differing, 0) << "within " << where.x() << "," << where.y() << " " << where.width() << "x"
                            << where.height() << " of " << window.width() << "x" << window.height();
    const int windowInk = countNonWhite(window);
    // Hidden layers and a hidden base plane leave only the axes.
    frame->document().showBasePlane = false;
    frame->document().tables.layerVisible = {{0, false}, {1, false}};
    EXPECT_LT(countNonWhite(renderViewPicture(view, window.size())), windowInk / 10);
    // The window's context is current again afterwards, or none at all.
    EXPECT_TRUE(QOpenGLContext::currentContext() == nullptr ||
                QOpenGLContext::currentContext() == view.context());
}

TEST_F(FrameTest, RasterTargetCombinesWithAnd)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("and.mrv", twoLayerLayout())));
    QImage page(400, 600, QImage::Format_RGB32);
    page.fill(QColor(0, 0, 255));
    printView(frame->view(), page, false);
    // White picture pixels keep the "paper" (blue here) under them; nothing
    // on the page becomes lighter than blue.
    int blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            EXPECT_EQ(qRed(p), 0);
            EXPECT_EQ(qGreen(p), 0);
            if (qBlue(p) == 255)
                ++blue;
            if (HasFailure())
                return;
        }
    EXPECT_GT(blue, page.width() * page.height() / 2);
}

} // namespace
