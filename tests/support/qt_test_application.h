#pragma once
// One QApplication for a whole test program (on the offscreen platform the
// test area sets). Include this header in every test file that creates
// widgets; the application exists from the first test to the last.

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace kv::test {

class QtApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (QApplication::instance() == nullptr) {
            qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty()
                                           ? QByteArray("offscreen")
                                           : qgetenv("QT_QPA_PLATFORM"));
            application_ = std::make_unique<QApplication>(argc_, argv_);
        }
    }
    void TearDown() override { application_.reset(); }

  private:
    int argc_ = 1;
    char name_[8] = "kvtests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

inline const bool kQtApplicationRegistered = [] {
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);
    return true;
}();

} // namespace kv::test
