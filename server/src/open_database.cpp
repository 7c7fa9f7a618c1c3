// Picks the backend from the --database argument.
#include "database.h"

namespace server {

std::unique_ptr<Database> OpenDatabase(const std::string& target, const std::vector<Query>& queries) {
  const std::string_view view = target;
  if (view.starts_with("postgresql://") || view.starts_with("postgres://")) {
    return OpenPostgres(target, queries, 16);
  }
  return OpenSqlite(target, queries);
}

}  // namespace server
