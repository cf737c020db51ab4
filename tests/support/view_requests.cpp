/*
 * Builds the text of large SETVIEW requests, and a table to go with them, for tests that work near
 * the limits. Tables and aliases gather in separate strings because each kind has one section,
 * while each area has an index section of its own.
 */
#include "tests/support/view_requests.h"

#include <vector>

#include "tables/commands.h"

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

void create_widest_table(const std::string& name) {
  // In a DBF, 2,046 descriptors of 32 bytes and 33 bytes more make a header of 65,505; another
  // field would give 65,537, too much for its 16-bit length.
  constexpr int kFields = 2046;
  constexpr int kLength = 32;
  std::vector<Field> fields;
  for (int field = 1; field <= kFields; ++field)
    fields.push_back({"F" + std::to_string(field), 'C', kLength});
  DBCREATE(name, fields);
  DBUSEAREA(name);
  DBAPPEND();
  DBCLOSEAREA();
}

std::string view_of_one_table(std::string_view table, int areas) {
  std::string tables = "[Table]\r\n";
  std::string aliases = "[Alias]\r\n";
  for (int area = 1; area <= areas; ++area) {
    const std::string n = std::to_string(area);
    tables += "Table" + n + "=" + std::string(table) + "\r\n";
    aliases += "Alias" + n + "=W" + n + "\r\n";
  }
  // RECNO() as the key works for a table with any fields.
  return "[Command]\r\nCommand=SETVIEW\r\n" + tables + aliases +
         "[Select]\r\nAlias=W1\r\n[Order]\r\nOrdTag=V\r\nOrdKey=RECNO()\r\n";
}

}  // namespace voltarix::test
