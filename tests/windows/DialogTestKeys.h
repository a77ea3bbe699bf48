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

namespace zen::test {

// Runs an action on the modal dialog of type T as soon as it is the active modal widget (polled, so that a
// dialog opened after another one closes is found).
template <typename T>
void WhenModalIs(std::function<void(T*)> action, int triesLeft = 200) {
  QTimer::singleShot(5, [action = std::move(action), triesLeft]() mutable {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      action(dialog);
    } else if (triesLeft > 0) {
      WhenModalIs<T>(std::move(action), triesLeft - 1);
    }
  });
}

}  // namespace zen::test
