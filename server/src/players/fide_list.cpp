/*
 * Reads FIDE's rating list. first_zip_entry unpacks the archive's first file into memory, and
 * parse_fide_xml scans that text for <player> elements with plain string searches, pulling each
 * field out by its tag rather than parsing the XML as a tree.
 */
#include "players/fide_list.hpp"

#include <zip.h>

#include <charconv>
#include <memory>

namespace qm::players {

namespace {

// The text of <tag>…</tag> inside `element`, entities of the five XML kinds resolved.
std::optional<std::string> field(std::string_view element, std::string_view tag) {
  // The tag is matched with its brackets, so "rating" does not match inside "<rapid_rating>".
  std::string open(1, '<'), close("</");
  open.append(tag).push_back('>');
  close.append(tag).push_back('>');
  const auto from = element.find(open);
  if (from == std::string_view::npos) return std::nullopt;
  const auto start = from + open.size(), end = element.find(close, start);
  if (end == std::string_view::npos) return std::nullopt;
  std::string out;
  for (std::size_t i = start; i < end; ++i) {
    if (element[i] != '&') {
      out += element[i];
      continue;
    }
    static constexpr std::pair<std::string_view, char> Entities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    bool known = false;
    for (const auto& [entity, ch] : Entities)
      if (element.substr(i, entity.size()) == entity) {
        // Skips the rest of the entity, so "&amp;lt;" yields "&lt;" and is not decoded twice.
        out += ch, i += entity.size() - 1, known = true;
        break;
      }
    // An unknown entity such as "&nbsp;" keeps its ampersand, and the rest stays as written.
    if (!known) out += '&';
  }
  const auto first = out.find_first_not_of(" \t\r\n"), last = out.find_last_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  return out.substr(first, last - first + 1);
}

std::optional<int> number(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  int v = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
  // Only a whole positive number counts: "2850" gives 2850, while "0", "-5" or "2850x" give
  // nothing.
  if (ec != std::errc() || end != text->data() + text->size() || v <= 0) return std::nullopt;
  return v;
}

}  // namespace

std::vector<FidePlayer> parse_fide_xml(std::string_view xml) {
  std::vector<FidePlayer> out;
  for (std::size_t at = 0;;) {
    const auto from = xml.find("<player>", at);
    if (from == std::string_view::npos) break;
    const auto to = xml.find("</player>", from);
    if (to == std::string_view::npos) break;
    const std::string_view element = xml.substr(from, to - from);
    // Nine is the length of "</player>"; an element without a closing tag ends the scan.
    at = to + 9;
    FidePlayer p;
    const auto id = field(element, "fideid");
    std::int64_t v = 0;
    if (!id || std::from_chars(id->data(), id->data() + id->size(), v).ec != std::errc() || v <= 0) continue;
    p.fideId = v;
    p.name = field(element, "name").value_or("");
    if (p.name.empty()) continue;
    p.federation = field(element, "country");
    p.title = field(element, "title");
    p.womenTitle = field(element, "w_title");
    p.birthYear = number(field(element, "birthday"));
    p.standard = number(field(element, "rating"));
    p.rapid = number(field(element, "rapid_rating"));
    p.blitz = number(field(element, "blitz_rating"));
    out.push_back(std::move(p));
  }
  return out;
}

std::optional<std::string> first_zip_entry(const std::string& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  zip_error_fini(&error);
  if (!archive) {
    // A source that failed to open is still ours to free; once opened, the archive owns it.
    if (source) zip_source_free(source);
    return std::nullopt;
  }
  // zip_discard closes without writing. The buffer is not freed, since it belongs to `bytes`.
  // `entry`, declared later, is closed first.
  std::unique_ptr<zip_t, decltype(&zip_discard)> owned(archive, &zip_discard);
  zip_stat_t st;
  if (zip_get_num_entries(archive, 0) < 1 || zip_stat_index(archive, 0, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive, 0, 0), &zip_fclose);
  if (!entry) return std::nullopt;
  std::string text(st.size, '\0');
  zip_uint64_t got = 0;
  while (got < st.size) {
    const zip_int64_t n = zip_fread(entry.get(), text.data() + got, st.size - got);
    // A short or failed read gives nothing rather than partial text.
    if (n <= 0) return std::nullopt;
    got += zip_uint64_t(n);
  }
  return text;
}

}  // namespace qm::players
