#pragma once
#include <gtest/gtest.h>
#include <QWidget>

// The control of that objectName in a window; a test failure when it has none.
template <class T>
T* Child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}
