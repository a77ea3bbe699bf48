// Keys and scripted answers for the dialog tests.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zen::test {

// Presses and releases a key on a widget as the keyboard would.
inline void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

// Runs an action once the modal loop about to start is running.
inline void WhenModal(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

}  // namespace zen::test
