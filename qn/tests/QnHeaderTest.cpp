// Includes nothing of the engine but its one header: a folder it leaves out fails to compile here.
#include "qn/Qn.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

template <class... Types>
constexpr bool AllComplete() {
    return ((sizeof(Types) > 0) && ...);
}

TEST(QnHeaderTest, TheOneIncludeOffersEveryFolder) {
    static_assert(
        AllComplete<CQnAudio, QnRecordingAudioDevice, tagQNF_COLLISIONMAP, tagQN_COMPRESS, CQnDraw2D,
                    tagQN_FONTSET, tagQN_SPRITESET, CQnFile, QnMemoryFileSystem, QnFontTable, CQnGraphics,
                    QnRecordingBackEnd, CQnfHierarchy, CQnInput, tagQN_4DVECTOR, tagQN_RANDOM, CQnScript,
                    tagQN_STRING, CQnTask, tagQN_CONTROLTIMER, CQnObject>());
    EXPECT_TRUE((std::is_same_v<decltype(&QnGetLastError), const char* (*)()>));
}

}  // namespace
