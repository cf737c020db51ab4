#include "tests/support/view_requests.h"

namespace voltarix::test {

std::string listed_areas(int areas, int bags, std::string_view folder) {
  std::string tables = "[Table]\r\n";
  std::string aliases = "[Alias]\r\n";
  std::string indexes;
  for (int area = 1; area <= areas; ++area) {
    const std::string n = std::to_string(area);
    tables += "Table" + n + "=" + std::string(folder) + "T" + n + ".DBF\r\n";
    aliases += "Alias" + n + "=A" + n + "\r\n";
    indexes += "[Index" + n + "]\r\n";
    for (int bag = 1; bag <= bags; ++bag) {
      indexes += "Index" + std::to_string(bag) + "=" + std::string(folder) + n + ".CDX\r\n";
    }
  }
  return tables + aliases + indexes;
}

}  // namespace voltarix::test
