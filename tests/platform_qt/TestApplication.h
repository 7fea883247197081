#pragma once

#include <QApplication>
#include <QByteArray>

namespace vnt::test {

// The widget suites need one QApplication; it is made on first use and kept
// to the end of the run (suites that must run without one run before it).
inline QApplication& EnsureApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    static int argc = 1;
    static char name[] = "test_platform_qt";
    static char* argv[] = {name, nullptr};
    static auto* application = new QApplication(argc, argv);
    return *application;
}

// A first member for fixtures whose other members need the application.
struct ApplicationUser {
    ApplicationUser() { EnsureApplication(); }
};

} // namespace vnt::test
