#pragma once

#include <QMessageBox>
#include <QRect>
#include <QString>
#include <string>

// Dialog templates are laid out in dialog units of an 8-point dialog font:
// a horizontal unit is 1.5 pixels, a vertical one 1.625 pixels. Controls
// created at run time are placed in pixels directly.
QRect dialogUnitRect(int x, int y, int width, int height);

// A rectangle given by its left, top, right and bottom edges in pixels.
inline QRect edgeRect(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// Layout text (8-bit bytes from the file) for display: UTF-8 when the bytes
// are valid UTF-8, otherwise each byte as one Latin-1 character.
QString layoutText(const std::string& bytes);

// Text for a button, check box or menu item that must show every "&" as it
// is rather than take it as a mnemonic.
QString literalButtonText(const QString& text);
// Text for a window title that must show "[*]" as it is.
QString windowTitleText(const QString& text);
// A message box whose text (which may hold a file name or other layout
// text) is shown as plain text, never as rich text.
void showPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);
