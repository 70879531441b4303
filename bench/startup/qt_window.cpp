// qt_window: the same window in Qt 5 widgets: 415 x 322, centred, with a
// line edit, a label and a button, drawn without OpenGL (as the other
// peers). Reports once its first frame has been painted and flushed to the
// window: Qt paints the widgets into its backing store and flushes it to
// the window in the same turn of its loop, so a zero timer started from the
// first paint runs right after that flush. Exits when its window is closed.
#include "bench/startup/first_frame_report.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class Window final : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        if (!reported_) {
            reported_ = true;
            QTimer::singleShot(0, [] { ReportFirstFrame(); });
        }
    }

private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    // No GL integration: Qt's xcb plugin would otherwise load GLX.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    constexpr int kWidth = 415;
    constexpr int kHeight = 322;
    Window window;
    window.setWindowTitle("qt window");
    auto* box = new QVBoxLayout(&window);
    box->addWidget(new QLineEdit("Keltmere"));
    box->addWidget(new QLabel(QString::fromUtf8("明文数据 plaintext")));
    box->addWidget(new QPushButton(QString::fromUtf8("RC4加密")));
    box->addStretch();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.setGeometry((screen.width() - kWidth) / 2, (screen.height() - kHeight) / 2, kWidth, kHeight);
    window.show();
    return app.exec();
}
