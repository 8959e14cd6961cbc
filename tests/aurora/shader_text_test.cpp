// The two shader texts as the executable carries them: GLSL 1.10 from the
// first line, CRLF line ends, and a last line "//~" whose '~' is the first in
// the text, since the shader loader ends the text there.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "platform.h"

namespace {

struct ShaderText {
    int id;
    const char* stage;
};

std::ostream& operator<<(std::ostream& out, const ShaderText& shader) {
    return out << shader.stage << " shader, TEXTFILE " << shader.id;
}

class ShaderTextTest : public testing::TestWithParam<ShaderText> {
protected:
    std::string_view text() const { return platform::textResource(GetParam().id); }
};

TEST_P(ShaderTextTest, FirstLineIsVersion110) {
    ASSERT_FALSE(text().empty()) << "TEXTFILE " << GetParam().id;
    EXPECT_EQ(text().substr(0, text().find('\r')), "#version 110");
}

TEST_P(ShaderTextTest, EveryLineEndsWithCrLf) {
    ASSERT_FALSE(text().empty());
    int lines = 0;
    for (std::size_t at = 0; at < text().size(); ++at) {
        if (text()[at] == '\r') {
            ASSERT_TRUE(at + 1 < text().size() && text()[at + 1] == '\n') << "lone CR at byte " << at;
            ++lines;
        } else if (text()[at] == '\n') {
            ASSERT_TRUE(at > 0 && text()[at - 1] == '\r') << "LF without CR at byte " << at;
        }
    }
    EXPECT_GT(lines, 10);
    EXPECT_EQ(text().substr(text().size() - 2), "\r\n") << "the last line has its line end too";
}

TEST_P(ShaderTextTest, LastLineIsTheEndMarkAndTheOnlyTilde) {
    ASSERT_GE(text().size(), 7u);
    EXPECT_EQ(text().substr(text().size() - 7), "\r\n//~\r\n");
    EXPECT_EQ(text().find('~'), text().size() - 3) << "a '~' before the last line would cut the shader short";
}

INSTANTIATE_TEST_SUITE_P(Shaders, ShaderTextTest, testing::Values(ShaderText{136, "Fragment"}, ShaderText{137, "Vertex"}),
                         [](const testing::TestParamInfo<ShaderText>& info) { return std::string(info.param.stage); });

}  // namespace
