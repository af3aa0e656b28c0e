/*
 * Shows a backdrop picture through a private Qt widget. Canvas keeps one shared pointer to the
 * picture for backdrop() and gives another to the widget, which scales the picture over its whole
 * area on each paint.
 */
#include "canvas.h"

#include "qtbridge.h"
#include "window.h"

#include <QPainter>
#include <QWidget>

namespace fw {

namespace {

// Paints the backdrop over whatever lies beneath; the rest stays see-through.
class CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(QWidget* parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setAutoFillBackground(false);
        // No background is filled, so without a backdrop the widget paints nothing and whatever
        // lies beneath shows through.
        setAttribute(Qt::WA_NoSystemBackground);
    }

    void setBackdrop(std::shared_ptr<Picture> picture)
    {
        backdrop_ = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!backdrop_)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), backdrop_->data().pixmap);
    }

private:
    std::shared_ptr<Picture> backdrop_;
};

} // namespace

Canvas::Canvas(Window& window, std::string name)
    : Control(window, std::move(name), new CanvasWidget(window.contentWidget()))
{
}

void Canvas::setBackdrop(std::shared_ptr<Picture> picture)
{
    // Copied before the move below, so that both keep the picture.
    backdrop_ = picture;
    static_cast<CanvasWidget*>(widget())->setBackdrop(std::move(picture));
}

} // namespace fw
