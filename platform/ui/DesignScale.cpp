#include "platform/ui/DesignScale.h"

#include <QFontMetricsF>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {
constexpr double kDesignCharWidth = 6.0;
constexpr double kDesignLineHeight = 13.0;
} // namespace

DesignScale DesignScale::forFont(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const double averageCharWidth
        = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    return {averageCharWidth / kDesignCharWidth, metrics.height() / kDesignLineHeight};
}

int DesignScale::width(int pixels) const { return static_cast<int>(std::lround(pixels * x)); }

int DesignScale::height(int pixels) const { return static_cast<int>(std::lround(pixels * y)); }

QSize designedWindowSize(const QWidget* window, QSize pixels)
{
    const QSize scaled = DesignScale::forFont(window->font()).size(pixels);
    const QScreen* screen = window->screen();
    return screen ? scaled.boundedTo(screen->availableGeometry().size()) : scaled;
}
