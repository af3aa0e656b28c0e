// The other program of the desktop run: a small window that drags a file
// onto whatever lies under the pointer, through the X server's drag and
// drop like a file manager. A press of the left mouse button starts the
// drag of the file named in PATHFILE (read afresh at every press, so one
// source serves the whole run), by its bytes, which need not be UTF-8; the
// pointer's release drops it.
//
// Every stage is told on stdout, one line each, so that the driver can wait
// for it instead of sleeping:
//   ready                 the window is shown
//   active 1 | active 0   the window became or stopped being the active one
//   drag PATH             the drag has started
//   accepted ACTION       a target takes the drag (ACTION: copy, move, link)
//   refused               the target under the pointer refuses it
//   dropped ACTION        the drag has ended (ACTION "none" when nothing took it)
//   key TEXT              a key reached this window, which it should not
//
//   klangpresse-dragsource PATHFILE

#include <QApplication>
#include <QDrag>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace {

void tell(const QString& line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

QString actionName(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return QStringLiteral("copy");
    case Qt::MoveAction:
        return QStringLiteral("move");
    case Qt::LinkAction:
        return QStringLiteral("link");
    default:
        return QStringLiteral("none");
    }
}

class DragSource : public QWidget {
public:
    explicit DragSource(QString pathFile) : pathFile_(std::move(pathFile))
    {
        setWindowTitle(QStringLiteral("klangpresse drag source"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Press here to drag the file"), this));
        resize(240, 120);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        QFile file(pathFile_);
        if (!file.open(QIODevice::ReadOnly)) {
            tell(QStringLiteral("error cannot read ") + pathFile_);
            return;
        }
        // The path's bytes, percent-encoded as a file manager sends them, so
        // that a name that is not UTF-8 arrives as it is on the disk.
        const QByteArray pathBytes = file.readAll().trimmed();
        const QString path = QString::fromLocal8Bit(pathBytes);
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromEncoded("file://" + pathBytes.toPercentEncoding("/"))});
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        // A small picture of its own: the default one is made from the
        // platform's cursors, which a bare X server may lack.
        QPixmap picture(16, 16);
        picture.fill(Qt::darkBlue);
        drag->setPixmap(picture);
        connect(drag, &QDrag::actionChanged, this, [](Qt::DropAction action) {
            tell(action == Qt::IgnoreAction ? QStringLiteral("refused")
                                            : QStringLiteral("accepted ") + actionName(action));
        });
        tell(QStringLiteral("drag ") + path);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
        tell(QStringLiteral("dropped ") + actionName(done));
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const QString text = event->text();
        const bool printable = !text.isEmpty() && text.at(0).isPrint();
        tell(QStringLiteral("key ") + (printable ? text : QKeySequence(event->key()).toString()));
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::ActivationChange)
            tell(isActiveWindow() ? QStringLiteral("active 1") : QStringLiteral("active 0"));
        QWidget::changeEvent(event);
    }

private:
    QString pathFile_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: klangpresse-dragsource PATHFILE\n");
        return 2;
    }
    DragSource source(QString::fromLocal8Bit(argv[1]));
    source.move(0, 0);
    source.show();
    QTimer::singleShot(0, &source, [] { tell(QStringLiteral("ready")); });
    return QApplication::exec();
}
