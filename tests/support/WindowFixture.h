#pragma once

#include "app/MainWindow.h"

#include <QtTest>
#include <memory>

// The main window as a user first sees it: created, shown at a desktop size and activated.
inline std::unique_ptr<blankomat::TMainF> shownWindow(const QSize &size = QSize(1600, 1000))
{
    auto window = std::make_unique<blankomat::TMainF>();
    window->resize(size);
    window->show();
    [[maybe_unused]] const bool activated = QTest::qWaitFor([&] { return !window->StartingUp; }, 2000);
    return window;
}
