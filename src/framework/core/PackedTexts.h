// A list of texts kept end to end in one buffer and read back as views: a
// list of thousands of short texts (friend ids from the Java side) costs a
// couple of allocations instead of one per text. The views stay valid until
// the next text is added or the list goes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zobrin {

class PackedTexts {
public:
    void Reserve(size_t count) { m_ends.reserve(count); }
    // Appends the next text: whatever `write` adds to the buffer it is given.
    template <class Write>
    void AddWritten(Write write) {
        write(&m_bytes);
        m_ends.push_back(m_bytes.size());
    }
    void Add(std::string_view text) {
        m_bytes.append(text.data(), text.size());
        m_ends.push_back(m_bytes.size());
    }

    size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    std::string_view operator[](size_t index) const {
        const size_t from = index == 0 ? 0 : m_ends[index - 1];
        return std::string_view(m_bytes.data() + from, m_ends[index] - from);
    }
    std::vector<std::string_view> Views() const {
        std::vector<std::string_view> views;
        views.reserve(size());
        for (size_t i = 0; i < size(); ++i) views.push_back((*this)[i]);
        return views;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        texts.reserve(size());
        for (size_t i = 0; i < size(); ++i) texts.emplace_back((*this)[i]);
        return texts;
    }

private:
    std::string m_bytes;
    std::vector<size_t> m_ends;
};

}  // namespace zobrin
