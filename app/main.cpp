#include "app/AppDelegate.h"
#include "app/AppSetup.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "compat/BaseFunctionTable.h"
#include "compat/PathBytes.h"
#include "services/DataDirectory.h"
#include "services/Translator.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QWindow>
#include <QtWebView>
#include <cstdio>
#include <curl/curl.h>
#include <sys/stat.h>

namespace {
const QString &rootDocumentUrl() {
    static const QString url = QStringLiteral("qrc:/main.qml");
    return url;
}

// A start that may not open the vault: what and why on standard error (every
// byte of a path as it was given) and why, where windows are shown, in a window
// with one button that ends the program; status 1 however it ends (the
// button, closing the window, SIGTERM).
int refuse(const QString &what, const QString &why) {
    std::fprintf(stderr, "keyloft: %s%s\n", qPrintable(what), compat::pathBytes(why).constData());
    std::fflush(stderr);
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
        QQmlApplicationEngine engine;
        Translator::instance()->load();
        engine.setInitialProperties({{QStringLiteral("reason"), compat::pathShown(why)}});
        engine.load(QUrl(QStringLiteral("qrc:/RefusedStartWindow.qml")));
        if (!engine.rootObjects().isEmpty())
            QGuiApplication::exec();
    }
    curl_global_cleanup();
    return 1;
}
} // namespace

int main(int argc, char *argv[]) {
    // Everything the program creates (data directory, databases, journal,
    // socket) is private to the user.
    umask(077);
    AppSetup::keepLargeBlocksInHeap();
    AppSetup::setUpLogging();
    compat::ensureBaseFunctionTable();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    AppSetup::allowWebPagesAsRoot();
    // Qt 5.15's web view must be initialised before the application object.
    QtWebView::initialize();
    // libcurl's global state is set up once, before any transfer thread.
    curl_global_init(CURL_GLOBAL_DEFAULT);

    int result = 0;
    {
        QGuiApplication app(argc, argv);
        TerminationSignals endRequests;
        AppSetup::setUpApplicationFont();
        AppSetup::registerQmlTypes();

        // The vault lives in the data directory and nowhere else.
        QString error;
        const QString dataDirectory = DataDirectory::offlineStoragePath(&error);
        if (dataDirectory.isEmpty())
            return refuse(QStringLiteral("no usable data directory: "), error);
        // A second start on the same data directory shows the running
        // program instead of opening the vault a second time.
        SingleInstance instance(dataDirectory);
        const SingleInstance::Start start = instance.acquire(&error);
        if (start == SingleInstance::Start::Failed)
            return refuse(QString(), error);
        if (start == SingleInstance::Start::Running) {
            std::fprintf(stderr, "keyloft: already running on %s\n",
                         compat::pathBytes(DataDirectory::realPath(dataDirectory)).constData());
            curl_global_cleanup();
            return 0;
        }
        // The only program on the directory now: what a killed one left
        // half written goes.
        DataDirectory::removeLeftovers();

        QQmlApplicationEngine engine;
        AppSetup::setUpEngine(&engine);
        Translator::instance()->load();
        engine.load(QUrl(rootDocumentUrl()));

        const QList<QObject *> roots = engine.rootObjects();
        QWindow *window = nullptr;
        if (!roots.isEmpty() && roots.first()->isWindowType())
            window = static_cast<QWindow *>(roots.first());
        QtAppDelegateInitialize(window);
        instance.setWindow(window);
        if (roots.isEmpty()) {
            qCritical("Cannot load the root document %s", qPrintable(rootDocumentUrl()));
            result = 1;
        } else {
            result = app.exec();
        }
    }
    curl_global_cleanup();
    return result;
}
