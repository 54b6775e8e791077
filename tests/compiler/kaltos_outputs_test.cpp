// The three files kaltos writes, compared byte for byte with texts written
// out by hand: the catalogue, the header and the listing.

#include "kaltos_process.h"

#include <gtest/gtest.h>
#include <string>

namespace kv::test {
namespace {

// Keys written by name and by number, a key 2 named with the value 0, a text
// with a line feed, an empty text, and messages of another language.
const char kDemoSource[] = "[V KALTOS 1] [V Demo 7] [V HBASE 100]\n"
                           "[* keys by name *]\n"
                           "[$ Menu 3]\n"
                           "[$ Zero 0]\n"
                           "[M fr Menu zero 7] \"Fichier\"\n"
                           "[M en menu Zero 7] \"File\\tmenu\"\n"
                           "[M en 1] \"Line one\\nLine two\"\n"
                           "[M en 0] \"\"\n"
                           "[M de 0] \"leer\"\n"
                           "[M en 3 0 2] \"a text that is longer than thirty bytes\"\n";

// The length is given because the expected bytes contain zeros; a string built from the pointer
// alone would end at the first one.
std::string Bytes(const char* bytes, size_t length) {
    return std::string(bytes, length);
}

// The fixed part of every header, between the identification values and the
// message macros, for software "Demo".
std::string DemoSampleBlock() {
    // Only the software name varies in this block: it stands in s_log and in front of the _VER_MSG
    // and _NB_MSG macros. The message count is reached through the macro, so the block is the same
    // for any number of messages. Each character is compared, spacing and spelling included, so it
    // may change only together with what kaltos writes.
    return "\n#if 0 /*sample */\n"
           "\n********** file data  ********************\n\n"
           "\n short sign          must be = 'K'+'A'+'L'+'T'+'O'+'S'"
           "\n short version_kalto used to compile"
           "\n char name_soft[n]   soft for who the langage is (non zero terminated)"
           "\n short version_soft  version of this soft"
           "\n short nbmsg         # messages\n"
           "\nall the prev permit to verify the file is OK when issued from an extern "
           "\ntranslation for 3 points of view:"
           "\n  1) it is the good KALTOSE that has been used"
           "\n  2) the translation has been made for the good soft"
           "\n  3) all the messages are here\n"
           "\n char[m]             name of the langage (zero terminated)"
           "\n                     for information purpose only"
           "\n long sizemsg        total length msgs(0 included)"
           "\n\nfor each message:"
           "\n short lg            length of the message(without 0)"
           "\n char msg[lg]        message (non zero terminated)\n"
           "\n\n********** Sample of use:a oader  ********************\n\n"
           "#include \"kaltos.h\"\n"
           "int kaltos_load_msg(char *fname,char **buf)\n"
           "\n/*  load in memory the file                                     */"
           "\n/* in  fname: file (param O of kaltos)                          */"
           "\n/* out buf: adresse of the allocated memory                     */"
           "\n/*          the first part is the array of adress of the message*/"
           "{\n"
           "  FILE *hfic;\n"
           "  unsigned short shorttemp;\n"
           "  char chartemp;\n"
           "  long sizemsg;\n"
           "  int rc=0;\n"
           "  char s_log[]=\"Demo\";\n"
           "  char *ptr;\n"
           "  char *endbuf;\n"
           "  char **kaltos_msg;\n"
           "  int i;\n\n"
           "  *buf=NULL;\n"
           "  if((hfic=fopen(fname,\"rb\"))==NULL) { rc=2;goto GOAWAY;}\n"
           "\n  /* teste signature */\n"
           "  if(fread(&shorttemp,sizeof(short),1,hfic)!=1) { rc=2;goto GOAWAY;}\n"
           "  if(shorttemp!='K'+'A'+'L'+'T'+'O'+'S'){ rc=3;goto GOAWAY;}\n"
           "  /* teste version kaltos */\n"
           "  if(fread(&shorttemp,sizeof(short),1,hfic)!=1) { rc=2;goto GOAWAY;}\n"
           "  if(shorttemp!=KALTOS_VER_MSG){ rc=4;goto GOAWAY;}\n"
           "\n  /* teste logiciel et version */\n"
           "  for(i=0;s_log[i];i++)\n"
           "  {\n"
           "    if(fread(&chartemp,sizeof(char),1,hfic)!=1) { rc=2;goto GOAWAY;}\n"
           "    if(chartemp!=s_log[i]){ rc=5;goto GOAWAY;}\n"
           "  }\n"
           "  if(fread(&shorttemp,sizeof(short),1,hfic)!=1) { rc=2;goto GOAWAY;}\n"
           "  if(shorttemp!=Demo_VER_MSG){ rc=6;goto GOAWAY;}\n"
           "\n  /* teste # messages */\n"
           "  if(fread(&shorttemp,sizeof(short),1,hfic)!=1) { rc=2;goto GOAWAY;}\n"
           "  if(shorttemp!=Demo_NB_MSG){ rc=7;goto GOAWAY;}\n"
           "\n  /* langage lost here*/\n"
           "  do\n"
           "  {\n"
           "    if(fread(&chartemp,sizeof(char),1,hfic)!=1) { rc=2;goto GOAWAY;}\n"
           "  }while(chartemp);\n"
           "\n  /* taille et alloc */\n"
           "  if(fread(&sizemsg,sizeof(long),1,hfic)!=1) { rc=2;goto GOAWAY;}\n"
           "  if( DosAllocMem ((void*)buf\n"
           "           , sizemsg+Demo_NB_MSG*sizeof(char *)\n"
           "           , PAG_COMMIT |PAG_WRITE |PAG_READ))\n"
           "    { rc=2;goto GOAWAY;}\n"
           "\n  /* lecture */\n"
           "  kaltos_msg=(char **)(*buf);\n"
           "  ptr=*buf+Demo_NB_MSG*sizeof(char *);\n"
           "  endbuf=ptr+sizemsg;\n"
           "  for(i=0;i<Demo_NB_MSG;i++)\n"
           "  {\n"
           "    kaltos_msg[i]=ptr;\n"
           "    if(fread(&shorttemp,sizeof(short),1,hfic)!=1) { rc=2;goto GOAWAY;}\n"
           "    if(ptr+shorttemp>endbuf) { rc=8;goto GOAWAY;}\n"
           "    if(fread(ptr,shorttemp,1,hfic)!=1) { rc=2;goto GOAWAY;}\n"
           "    ptr+=shorttemp;\n"
           "    *ptr++=0;\n"
           "  }\n"
           "\n  /* ok dont test the file is finish*/\n"
           "  GOAWAY:\n"
           "  if(hfic)fclose(hfic);\n"
           "  if(rc&&*buf)DosFreeMem(*buf);\n"
           "  return rc;\n"
           "}\n\n"
           "\n char **msg;"
           "\nmain:\n"
           "  if(kaltos_load_msg(fname,(char **)&msg))\n"
           "  { message without traduction }\n"
           "  else\n"
           "  {\n"
           "    ....\n"
           "    printf(\"%s\",msg[n]);\n"
           "    ...\n"
           "    DosFreeMem(msg)\n"
           "  }\n"
           "\n**************** end Sample **************\n#endif /* sample */\n\n";
}

// Everything in the header up to the message macros. The count appears as a number in a single
// place, the Demo_NB_MSG macro, and the include guard opened here is closed by kDemoHeaderEnd.
std::string DemoHeaderStart(int messageCount) {
    return "\n#ifndef Demo_KALTOS_H"
           "\n#define Demo_KALTOS_H\n"
           "\n/* KALTOS Version   1       */"
           "\n/* Logiciel Demo Version   7  */"
           "\n\n"
           "\n#define KALTOS_VER_MSG 1"
           "\n#define LOGICIEL_MSG \"Demo\""
           "\n#define Demo_VER_MSG 7\n"
           "\n#define Demo_NB_MSG " +
           std::to_string(messageCount) + "\n\n" + DemoSampleBlock();
}

// Each macro line starts with a line feed and ends without one, so this text follows the last
// macro directly, or DemoHeaderStart when there are no messages.
const char kDemoHeaderEnd[] = "\n\n\n#endif /* Demo_KALTOS_H */\n";

TEST(KaltosOutputs, WritesCatalogueHeaderAndListingByteForByte) {
    ScratchFolder folder;
    folder.Write("demo.src", kDemoSource);
    // The language is given in capitals while the source says "en": the match ignores case. The
    // messages also write the key names in another case than their definitions, which tests the
    // same for keys.
    const KaltosRun run =
        RunKaltos(folder, {"demo.src", "EN", "O", "demo.msg", "H", "demo.h", "I", "demo.lst"});
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(run.console, "\nanalyse de demo.src langue EN\nfichier resultat: demo.msg"
                           "\nfichier H: demo.h\nfichier info: demo.lst");

    // Sorted by keys: (0), (1), (3 0 2), (3 0 7); the language as typed.
    const std::string catalogue = Bytes("\xCE\x01\x01\x00"
                                        "Demo"
                                        "\x07\x00\x04\x00"
                                        "EN\0"
                                        "\x45\x00\x00\x00"
                                        "\x00\x00"
                                        "\x11\x00"
                                        "Line one\nLine two"
                                        "\x27\x00"
                                        "a text that is longer than thirty bytes"
                                        "\x09\x00"
                                        "File\tmenu",
                                        4 + 4 + 4 + 3 + 4 + 2 + 2 + 17 + 2 + 39 + 2 + 9);
    EXPECT_EQ(folder.Read("demo.msg"), catalogue);

    // Macro values run from HBASE, 100, in sorted order. Zero keys drop out of the name, so (3 0
    // 2) gives MSG_3_2, while a message whose only key is 0 keeps MSG_0. A key written as a number
    // stays one: MSG_3_2 does not become Menu, whereas the message that wrote "menu" does. The
    // comment holds 30 characters of text, padded or cut, with line feed and tab turned into
    // blanks so that it stays on one line.
    EXPECT_EQ(folder.Read("demo.h"),
              DemoHeaderStart(4) +
                  "\n#define MSG_0\t100\t/*                              */"
                  "\n#define MSG_1\t101\t/*Line one Line two             */"
                  "\n#define MSG_3_2\t102\t/*a text that is longer than thi*/"
                  "\n#define MSG_Menu_7\t103\t/*File menu                     */" +
                  kDemoHeaderEnd);

    // The listing gives texts whole and unchanged, so the line feed and the tab appear as they
    // are. A key written by name shows its number first and the name in parentheses, and zero keys
    // are left out as in the macros. The empty message still gets its entry, with length 0.
    EXPECT_EQ(folder.Read("demo.lst"), "\nKALTOS Version 1"
                                       "\nLogiciel Demo Version 7"
                                       "\nnb mes   4"
                                       "\nLangue   EN"
                                       "\n\nmessage [0] lg 0\n"
                                       "\n\nmessage [1] lg 17\nLine one\nLine two"
                                       "\n\nmessage [3 2] lg 39\na text that is longer than "
                                       "thirty bytes"
                                       "\n\nmessage [3 (Menu) 7] lg 9\nFile\tmenu");
}

// A language that no message uses is no error: the run ends with status 0 and all three files are
// still written.
TEST(KaltosOutputs, LanguageWithoutMessagesGivesEmptyOutputs) {
    ScratchFolder folder;
    folder.Write("demo.src", kDemoSource);
    const KaltosRun run =
        RunKaltos(folder, {"demo.src", "it", "O", "demo.msg", "H", "demo.h", "I", "demo.lst"});
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.console;
    // The identification stays complete; the count and the total size are both zero, and nothing
    // follows the size.
    EXPECT_EQ(folder.Read("demo.msg"), Bytes("\xCE\x01\x01\x00"
                                             "Demo"
                                             "\x07\x00\x00\x00"
                                             "it\0"
                                             "\x00\x00\x00\x00",
                                             4 + 4 + 4 + 3 + 4));
    // The start and end texts meet directly, with no macro between them.
    EXPECT_EQ(folder.Read("demo.h"), DemoHeaderStart(0) + kDemoHeaderEnd);
    EXPECT_EQ(folder.Read("demo.lst"), "\nKALTOS Version 1\nLogiciel Demo Version 7\nnb mes   0"
                                       "\nLangue   it");
}

// Names in the header are spelled as in their definition, whatever the
// message wrote; values count from HBASE; identifiers are cut to 20.
TEST(KaltosOutputs, MacroNamesAndNumbers) {
    ScratchFolder folder;
    // The software name has 24 characters, four over the limit. The messages are deliberately out
    // of key order, and they mix names in other case, numbers and a zero key to show how each
    // reaches the macro name.
    folder.Write("a.src", "[V KALTOS 1] [V A23456789012345678901234 300] [V HBASE 0]\n"
                          "[$ MenuFile 2] [$ Item_3 3]\n"
                          "[M en menufile ITEM_3 1] \"\xC3\xA9t\xC3\xA9\"\n"
                          "[M en 2 0 1] \"x\"\n"
                          "[M en 2 item_3] \"y\"\n");
    const KaltosRun run = RunKaltos(folder, {"a.src", "en", "H", "a.h", "O", "a.msg"});
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.console;
    const std::string header = folder.Read("a.h");
    // The guard is built from the name already cut to 20 characters, the same form as in the
    // version comment and the closing line.
    const std::string guard = "\n#ifndef A2345678901234567890_KALTOS_H\n#define ";
    EXPECT_EQ(header.substr(0, guard.size()), guard);
    EXPECT_NE(header.find("\n/* Logiciel A2345678901234567890 Version 300  */"), std::string::npos);
    // Sorted by value the keys are (2 0 1), (2 3) and (2 3 1), numbered 0, 1 and 2 from HBASE 0.
    // The first two wrote the key 2 as a number and keep it, while the last wrote "menufile" and
    // gets the defined spelling MenuFile. Padding counts bytes and not letters: the accented text
    // takes five bytes, so 25 blanks fill it up to 30.
    const std::string macros = "\n#define MSG_2_1\t0\t/*x                             */"
                               "\n#define MSG_2_Item_3\t1\t/*y                             */"
                               "\n#define MSG_MenuFile_Item_3_1\t2\t/*\xC3\xA9t\xC3\xA9"
                               "                         */"
                               "\n\n\n#endif /* A2345678901234567890_KALTOS_H */\n";
    // A header shorter than the expected end would make the subtraction below wrap round to a huge
    // position, and substr would throw.
    ASSERT_GE(header.size(), macros.size());
    EXPECT_EQ(header.substr(header.size() - macros.size()), macros);
    // Skips the signature and compiler version, 4 bytes, and compares the next 24: 20 for the cut
    // name, 2 for version 300, which is 0x012C and so stored as 2C 01, and 2 for the count of 3.
    EXPECT_EQ(folder.Read("a.msg").substr(4, 24),
              Bytes("A2345678901234567890\x2C\x01\x03\x00", 24));
}

// The files are written in a fixed order, whatever the order of the options: the listing, then the
// header, then the catalogue. The header fails here because its folder does not exist, so the
// listing is already there and the catalogue is never begun.
TEST(KaltosOutputs, OutputThatCannotBeCreatedStopsAfterTheEarlierOnes) {
    ScratchFolder folder;
    folder.Write("a.src", "[V KALTOS 1] [V TIVALA 1] [V HBASE 1] [M en 1] \"x\"");
    const KaltosRun run =
        RunKaltos(folder, {"a.src", "en", "O", "c.msg", "H", "no/h.h", "I", "l.lst"});
    ASSERT_TRUE(run.exited);
    // All three options are announced before the first file is opened. The error text has no line
    // feed of its own and follows the last announcement directly.
    EXPECT_EQ(run.console, "\nanalyse de a.src langue en\nfichier resultat: c.msg"
                           "\nfichier H: no/h.h\nfichier info: l.lstno/h.h innacessible");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(folder.Exists("l.lst"));
    EXPECT_FALSE(folder.Exists("c.msg"));
}

// On Linux /dev/full opens normally but refuses every write as if the disk were full. This reaches
// the failure after a successful open, which the missing folder above cannot. With buffered output
// and so small a catalogue, the error may come to light only when the buffer is flushed or the
// file closed, so that result has to be checked too.
TEST(KaltosOutputs, OutputThatCannotBeWrittenIsAnError) {
    ScratchFolder folder;
    folder.Write("a.src", "[V KALTOS 1] [V TIVALA 1] [V HBASE 1] [M en 1] \"x\"");
    const KaltosRun run = RunKaltos(folder, {"a.src", "en", "O", "/dev/full"});
    ASSERT_TRUE(run.exited);
    // A failed write is reported with the same words as a file that cannot be opened, and with the
    // same status 1.
    EXPECT_EQ(run.console, "\nanalyse de a.src langue en\nfichier resultat: /dev/full"
                           "/dev/full innacessible");
    EXPECT_EQ(run.status, 1);
}

} // namespace
} // namespace kv::test
