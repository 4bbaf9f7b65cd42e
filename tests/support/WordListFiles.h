#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A word-list file as the installation ships it: UTF-16LE with its mark, the header line "#" + title, the
// description line "#" + description, then one word a line, each line ended by CR LF.
inline std::string WordListFile(std::u16string_view title, std::u16string_view description,
                                const std::vector<std::u16string>& words) {
    std::u16string text;
    text += u'#';
    text += title;
    text += u"\r\n#";
    text += description;
    text += u"\r\n";
    for (const std::u16string& word : words) text += word + u"\r\n";
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// A list whose header holds the header text.
inline std::string WordListFile(const std::vector<std::u16string>& words) {
    return WordListFile(u"Kq Filter Word List", u"words", words);
}

}  // namespace testsupport
