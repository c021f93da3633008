#pragma once

#include "core/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace vantrel::test {

// A fresh folder under the temporary directory, removed with its content.
class TempFolder {
  public:
    TempFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantrel-special-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const
    {
        return m_path / name;
    }

    // Names of the files in the folder, sorted.
    [[nodiscard]] std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path m_path;
};

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A page of width × height pixels; every pixel differs from its neighbours, and
// `seed` makes different pages differ under any base point.
inline Image Page(int w, int h, std::uint32_t seed = 0)
{
    Image page(w, h);
    for (std::size_t i = 0; i < page.pixels.size(); ++i)
        page.pixels[i] = Rgb(std::uint32_t(80 + (i * 7 + seed * 13) % 100),
                             std::uint32_t(60 + (i * 3 + seed) % 90), std::uint32_t(70 + i % 50));
    return page;
}

} // namespace vantrel::test
