#pragma once
#include "platform/core/CString.h"
#include "platform/ui/Types.h"

class QPainter;

struct CPoint {
    int x = 0;
    int y = 0;
};

struct CSize {
    int cx = 0;
    int cy = 0;
};

// A device context over a painter that is already active on its device (a
// printer or a print preview page). Coordinates are the device's own pixels:
// no mapping mode, font or alignment is set here, so a view draws in the
// units and with the font the printing gave it.
class CDC {
public:
    explicit CDC(QPainter* painter) : m_painter(painter) {}

    // Nothing here moves the current position, so it stays where the context
    // started: the origin of the printable area.
    CPoint GetCurrentPosition() const { return m_currentPosition; }
    // Width and height of the text in the painter's font, measured on the
    // output device itself (a printer's resolution, not the screen's).
    CSize GetTextExtent(const CString& text) const;
    // Draws the whole text on one line with its cell's top-left corner at (x, y).
    BOOL TextOut(int x, int y, const CString& text);

    // The painter itself, for drawing that text output does not cover (a
    // chart); its device is the page.
    QPainter* painter() const { return m_painter; }

private:
    QPainter* m_painter;
    CPoint m_currentPosition;
};
