#pragma once

namespace voltarix {

/// Gives the table engine Windows' files and cipher. Start-up calls it before any table is opened.
void install_table_storage();

}  // namespace voltarix
