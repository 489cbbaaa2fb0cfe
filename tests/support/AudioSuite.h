#pragma once

#include "AudioFixtures.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

// A test suite whose tests share one set of audio files, made once for the suite. Where an
// encoder is missing every test fails, saying which, rather than passing on nothing.
template <typename Base = ::testing::Test> class AudioSuite : public Base
{
protected:
    static void SetUpTestSuite()
    {
        s_audio = std::make_unique<AudioFixtures>();
        if (!s_audio->make())
            s_makeError = s_audio->error();
    }
    static void TearDownTestSuite() { s_audio.reset(); }
    void SetUp() override
    {
        Base::SetUp();
        if (!s_makeError.isEmpty())
            GTEST_FAIL() << "cannot make audio files: " << s_makeError.toStdString();
    }

    static inline std::unique_ptr<AudioFixtures> s_audio;
    static inline QString s_makeError;
};
