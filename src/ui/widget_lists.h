// Showing and hiding groups of components, as the view handlers do in their steps.
#pragma once

#include <initializer_list>

#include <QWidget>

namespace tolescope {

inline void HideAll(std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets) widget->hide();
}

inline void ShowAll(std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets) widget->show();
}

}  // namespace tolescope
