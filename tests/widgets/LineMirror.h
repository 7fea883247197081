#pragma once

#include <gtest/gtest.h>

#include "widgets/LineListObserver.h"

namespace vnt::test {

// Follows a list model's notifications the way a view does and fails the
// test when they are unbalanced or do not add up to the model's count.
class LineMirror : public LineListObserver {
public:
    void LinesAboutToBeInserted(int first, int last) override {
        EXPECT_FALSE(m_pending);
        EXPECT_GE(first, 0);
        EXPECT_LE(first, m_count);
        m_pending = last - first + 1;
    }
    void LinesInserted() override {
        m_count += m_pending;
        m_pending = 0;
        ++m_inserts;
    }
    void LinesAboutToBeRemoved(int first, int last) override {
        EXPECT_FALSE(m_pending);
        EXPECT_GE(first, 0);
        EXPECT_LT(last, m_count);
        m_pending = last - first + 1;
    }
    void LinesRemoved() override {
        m_count -= m_pending;
        m_pending = 0;
        ++m_removes;
    }
    void LineChanged(int index) override {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, m_count);
        ++m_changes;
    }
    void LinesAboutToBeReset() override {}
    void LinesReset() override { m_count = 0; }

    int Count() const { return m_count; }
    int Inserts() const { return m_inserts; }
    int Removes() const { return m_removes; }
    int Changes() const { return m_changes; }

private:
    int m_count = 0;
    int m_pending = 0;
    int m_inserts = 0;
    int m_removes = 0;
    int m_changes = 0;
};

} // namespace vnt::test
