/*
 * Checks UnionAnticipada, which joins the numbered pieces r1 to rN of each suffix into one file
 * per suffix as pieces end. The result is compared with what ArchivoUtil::unirArchivos makes from
 * the same pieces. The tests cover pieces ending in any order from several threads, a missing
 * piece, nothing created before a piece ends, zero pieces, and a piece written apart because its
 * path is a file the run reads. When terminar returns false, the join is left to the caller.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "../TempDir.h"
#include "console/ArchivoUtil.h"
#include "console/UnionAnticipada.h"
#include "platform/ArchivosLlamada.h"
#include "platform/TextFile.h"

namespace quarn {

namespace {

// Two suffixes, so a finished join produces both r.PAR and r.LIB.
const std::vector<std::string> kSufijos = {".PAR", ".LIB"};

// Piece contents per suffix: empty pieces, empty lines, lines without CR, a CR inside, no final line end.
struct Pieza {
    std::string par, lib;
};
// r2.PAR and r3.LIB are empty, and r3.PAR ends without a line end.
const std::vector<Pieza> kPiezas = {
    {"a|1\r\nb|2\r\n", "x\r\n\r\ny\n"},
    {"", "z\rz\r\n\r\n"},
    {"c|3\r\n\nd", ""},
    {"e\r\r\n", "w\r\n"},
};

// Pieces are numbered from 1, as r1.PAR, r1.LIB and so on.
void escribirPiezas(const TempDir& dir) {
    for (size_t k = 0; k < kPiezas.size(); ++k) {
        dir.write("r" + std::to_string(k + 1) + ".PAR", kPiezas[k].par);
        dir.write("r" + std::to_string(k + 1) + ".LIB", kPiezas[k].lib);
    }
}

// What the joins after the dispatcher write for the same pieces.
std::string unionEsperada(const TempDir& dir, const std::string& sufijo) {
    ArchivoUtil util;
    const int n = static_cast<int>(kPiezas.size());
    // "r[N]" names the pieces by number, and n is how many there are, here r1 to r4.
    EXPECT_TRUE(util.unirArchivos(dir.file("esperado" + sufijo), dir.file("r[N]" + sufijo), n));
    return dir.read("esperado" + sufijo);
}

}  // namespace

TEST(UnionAnticipada, JoinsInPieceOrderWhateverOrderPiecesEnd) {
    // The empty order reports no piece at all, so terminar has to do the whole join itself and
    // still match.
    const std::vector<std::vector<int>> ordenes = {{1, 2, 3, 4}, {4, 3, 2, 1}, {2, 4, 1, 3}, {}};
    for (const std::vector<int>& orden : ordenes) {
        TempDir dir;
        escribirPiezas(dir);
        ArchivosLlamada corrida;
        UnionAnticipada u(dir.file("r"), kSufijos, static_cast<int>(kPiezas.size()), corrida);
        std::vector<std::thread> trabajadores;
        // Each piece is reported from its own thread, so the calls overlap in whatever order the
        // threads run.
        for (int k : orden) trabajadores.emplace_back([&u, k] { u.piezaTerminada(k); });
        for (std::thread& t : trabajadores) t.join();
        ASSERT_TRUE(u.terminar()) << orden.size();
        for (const std::string& s : kSufijos)
            EXPECT_EQ(dir.read("r" + s), unionEsperada(dir, s)) << s << " " << orden.size();
    }
}

TEST(UnionAnticipada, GivesUpWhenAResultFileIsMissing) {
    TempDir dir;
    escribirPiezas(dir);
    // With one piece's file gone, terminar reports false rather than producing a partial result.
    std::filesystem::remove(dir.file("r3.LIB"));
    ArchivosLlamada corrida;
    UnionAnticipada u(dir.file("r"), kSufijos, static_cast<int>(kPiezas.size()), corrida);
    for (int k = 1; k <= 4; ++k) u.piezaTerminada(k);
    EXPECT_FALSE(u.terminar());
}

TEST(UnionAnticipada, CreatesNothingBeforeTheFirstPieceEnds) {
    TempDir dir;
    escribirPiezas(dir);
    ArchivosLlamada corrida;
    { UnionAnticipada u(dir.file("r"), kSufijos, 4, corrida); }
    EXPECT_FALSE(std::filesystem::exists(dir.file("r.PAR")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("r.LIB")));
}

TEST(UnionAnticipada, NoPiecesIsLeftToTheCaller) {
    TempDir dir;
    ArchivosLlamada corrida;
    UnionAnticipada u(dir.file("r"), kSufijos, 0, corrida);
    // With zero pieces, terminar reports false and creates nothing.
    EXPECT_FALSE(u.terminar());
    EXPECT_FALSE(std::filesystem::exists(dir.file("r.PAR")));
}

// A piece's result written apart (it is a file the run reads) waits until the run ends to be placed: the
// early join steps aside, and the usual join reads that result where it was written.
TEST(UnionAnticipada, StepsAsideWhileAResultWaitsApart) {
    TempDir dir;
    escribirPiezas(dir);
    const std::string esperada = unionEsperada(dir, ".LIB");
    dir.write("registro", "del registro\n");
    std::filesystem::remove(dir.file("r2.LIB"));
    // r2.LIB is now a hard link to registro, which the run reads. Opening it for writing therefore
    // writes apart (writtenApart) and leaves registro's bytes unchanged.
    std::filesystem::create_hard_link(dir.file("registro"), dir.file("r2.LIB"));
    ArchivosLlamada corrida;
    corrida.agregarEntrada(dir.file("registro"));
    TextWriter resultado;
    ASSERT_TRUE(resultado.open(dir.file("r2.LIB"), corrida) && resultado.writtenApart());
    resultado.writeRaw(kPiezas[1].lib);
    ASSERT_TRUE(resultado.close());

    UnionAnticipada u(dir.file("r"), kSufijos, static_cast<int>(kPiezas.size()), corrida);
    for (int k = 1; k <= 4; ++k) u.piezaTerminada(k);
    // The early join steps aside. The caller's join, given the same ArchivosLlamada, then reads
    // r2's result where it was written and still matches the expected join.
    EXPECT_FALSE(u.terminar());
    ArchivoUtil util;
    ASSERT_TRUE(util.unirArchivos(dir.file("r.LIB"), dir.file("r[N].LIB"), 4, &corrida));
    EXPECT_EQ(dir.read("r.LIB"), esperada);
    EXPECT_EQ(dir.read("registro"), "del registro\n");
}

}  // namespace quarn
