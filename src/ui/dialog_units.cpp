/*
 * Helpers for dialogs: dialog units scaled to pixels, layout bytes decoded for display, and text
 * escaped so the toolkit shows it as it is.
 */
#include "ui/dialog_units.h"

#include <QStringDecoder>
#include <cmath>

QRect dialogUnitRect(int x, int y, int width, int height)
{
    // Each value is rounded to the nearest pixel, halves away from zero: 3 horizontal units are
    // 4.5, giving 5 pixels, and 8 vertical units give 13 pixels.
    auto px = [](int units) { return static_cast<int>(std::lround(units * 1.5)); };
    auto py = [](int units) { return static_cast<int>(std::lround(units * 1.625)); };
    return QRect(px(x), py(y), px(width), py(height));
}

QString layoutText(const std::string& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError())
        return text;
    // Bytes that are not valid UTF-8 fall back to Latin-1, which maps every byte to one character
    // and so cannot fail.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString literalButtonText(const QString& text)
{
    QString literal = text;
    return literal.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString windowTitleText(const QString& text)
{
    // The toolkit takes "[*]" for the modified mark; doubled, it shows once.
    QString literal = text;
    return literal.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

void showPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
