#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "TempDir.h"
#include "console/ConexionLectura.h"

namespace quarn {

namespace {

// Creates a database file at `ruta` holding one table.
void crearBase(const std::string& ruta) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE T (A TEXT);", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// True when another connection can take the write lock of `ruta` at once, that is when no
// connection holds a read transaction open on it.
bool escrituraLibre(const std::string& ruta) {
    sqlite3* db = nullptr;
    sqlite3_open(ruta.c_str(), &db);
    const bool libre = sqlite3_exec(db, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return libre;
}

TEST(ConexionLectura, HoldsAReadTransactionUntilItDies) {
    TempDir dir;
    const std::string ruta = dir.file("p.db");
    crearBase(ruta);
    {
        ConexionLectura conexion(ruta);
        ASSERT_NE(conexion.db(), nullptr);
        EXPECT_EQ(sqlite3_get_autocommit(conexion.db()), 0);  // inside the read transaction
        // The transaction has read nothing yet; a lookup takes the shared lock it then keeps.
        ASSERT_EQ(sqlite3_exec(conexion.db(), "SELECT COUNT(*) FROM T", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        EXPECT_FALSE(escrituraLibre(ruta));
    }
    EXPECT_TRUE(escrituraLibre(ruta));
}

TEST(ConexionLectura, ReleasedWhenTheWorkerThrows) {
    TempDir dir;
    const std::string ruta = dir.file("p.db");
    crearBase(ruta);
    try {
        ConexionLectura conexion(ruta);
        ASSERT_EQ(sqlite3_exec(conexion.db(), "SELECT COUNT(*) FROM T", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        throw std::runtime_error("a row check failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(escrituraLibre(ruta));
}

TEST(ConexionLectura, MissingOrEmptyPathOpensNothing) {
    TempDir dir;
    for (const std::string& ruta : {dir.file("no-existe.db"), std::string()}) {
        ConexionLectura conexion(ruta);
        EXPECT_EQ(conexion.db(), nullptr) << ruta;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("no-existe.db")));  // never a new empty database
}

}  // namespace

}  // namespace quarn
