/*
 * Writes the C header that goes with a catalogue: version and count macros, a sample loader kept
 * out of compilation, then one numbered macro for each message. The sample is stored as runs of
 * fixed lines, and HeaderText writes between them the lines that contain the software identifier.
 * The order of those pieces is the order of the sample's C code. Messages are numbered by their
 * position, so they must already be in catalogue order.
 */
#include "header_text.h"

#include "text_format.h"

namespace kv {

namespace {

// In bytes, and both the longest and the shortest excerpt, which keeps the comments of the macros
// equally wide.
constexpr size_t kExcerptLength = 30;

// The file layout and a loader to copy, for whoever uses the catalogue from C.
constexpr const char* kSampleLines[] = {
    "\n********** file data  ********************\n\n",
    "\n short sign          must be = 'K'+'A'+'L'+'T'+'O'+'S'",
    "\n short version_kalto used to compile",
    "\n char name_soft[n]   soft for who the langage is (non zero terminated)",
    "\n short version_soft  version of this soft",
    "\n short nbmsg         # messages\n",
    "\nall the prev permit to verify the file is OK when issued from an extern ",
    "\ntranslation for 3 points of view:",
    "\n  1) it is the good KALTOSE that has been used",
    "\n  2) the translation has been made for the good soft",
    "\n  3) all the messages are here\n",
    "\n char[m]             name of the langage (zero terminated)",
    "\n                     for information purpose only",
    "\n long sizemsg        total length msgs(0 included)",
    "\n\nfor each message:",
    "\n short lg            length of the message(without 0)",
    "\n char msg[lg]        message (non zero terminated)\n",
    "\n\n********** Sample of use:a oader  ********************\n\n",
    "#include \"kaltos.h\"\n",
    "int kaltos_load_msg(char *fname,char **buf)\n",
    "\n/*  load in memory the file                                     */",
    "\n/* in  fname: file (param O of kaltos)                          */",
    "\n/* out buf: adresse of the allocated memory                     */",
    "\n/*          the first part is the array of adress of the message*/",
    "{\n",
    "  FILE *hfic;\n",
    "  unsigned short shorttemp;\n",
    "  char chartemp;\n",
    "  long sizemsg;\n",
    "  int rc=0;\n",
};

// Follows the s_log declaration that HeaderText writes, and ends by reading the software version
// into shorttemp. The comparison with that version has to come next.
constexpr const char* kSampleBodyLines[] = {
    "  char *ptr;\n",
    "  char *endbuf;\n",
    "  char **kaltos_msg;\n",
    "  int i;\n\n",
    "  *buf=NULL;\n",
    "  if((hfic=fopen(fname,\"rb\"))==NULL) { rc=2;goto GOAWAY;}\n",
    "\n  /* teste signature */\n",
    "  if(fread(&shorttemp,sizeof(short),1,hfic)!=1) { rc=2;goto GOAWAY;}\n",
    "  if(shorttemp!='K'+'A'+'L'+'T'+'O'+'S'){ rc=3;goto GOAWAY;}\n",
    "  /* teste version kaltos */\n",
    "  if(fread(&shorttemp,sizeof(short),1,hfic)!=1) { rc=2;goto GOAWAY;}\n",
    "  if(shorttemp!=KALTOS_VER_MSG){ rc=4;goto GOAWAY;}\n",
    "\n  /* teste logiciel et version */\n",
    "  for(i=0;s_log[i];i++)\n",
    "  {\n",
    "    if(fread(&chartemp,sizeof(char),1,hfic)!=1) { rc=2;goto GOAWAY;}\n",
    "    if(chartemp!=s_log[i]){ rc=5;goto GOAWAY;}\n",
    "  }\n",
    "  if(fread(&shorttemp,sizeof(short),1,hfic)!=1) { rc=2;goto GOAWAY;}\n",
};

// Begins with the action of the DosAllocMem test whose condition HeaderText has just written, so
// nothing may be put between the two.
constexpr const char* kSampleEndLines[] = {
    "    { rc=2;goto GOAWAY;}\n",
    "\n  /* lecture */\n",
    "  kaltos_msg=(char **)(*buf);\n",
};

// The body of the loop whose "for" line HeaderText writes, then the end of the loader and an
// example of its use. The last line also holds the #endif that closes the "#if 0" of the sample.
constexpr const char* kSampleLoopLines[] = {
    "  {\n",
    "    kaltos_msg[i]=ptr;\n",
    "    if(fread(&shorttemp,sizeof(short),1,hfic)!=1) { rc=2;goto GOAWAY;}\n",
    "    if(ptr+shorttemp>endbuf) { rc=8;goto GOAWAY;}\n",
    "    if(fread(ptr,shorttemp,1,hfic)!=1) { rc=2;goto GOAWAY;}\n",
    "    ptr+=shorttemp;\n",
    "    *ptr++=0;\n",
    "  }\n",
    "\n  /* ok dont test the file is finish*/\n",
    "  GOAWAY:\n",
    "  if(hfic)fclose(hfic);\n",
    "  if(rc&&*buf)DosFreeMem(*buf);\n",
    "  return rc;\n",
    "}\n\n",
    "\n char **msg;",
    "\nmain:\n",
    "  if(kaltos_load_msg(fname,(char **)&msg))\n",
    "  { message without traduction }\n",
    "  else\n",
    "  {\n",
    "    ....\n",
    "    printf(\"%s\",msg[n]);\n",
    "    ...\n",
    "    DosFreeMem(msg)\n",
    "  }\n",
    "\n**************** end Sample **************\n#endif /* sample */\n\n",
};

// N is deduced from the array, so lines can be added to a sample without keeping a count.
template <size_t N> void AppendLines(std::string& out, const char* const (&lines)[N]) {
    for (const char* line : lines) {
        out += line;
    }
}

// One key of a macro name: the definition name it was written with, or its value.
void AppendMacroKey(std::string& out, const CatalogueSource& source, const MessageRecord& record,
                    int k) {
    // keyNames holds an index into source.definitions, valid only when it isn't kNoName. A key of
    // 12 written through a definition named ERR gives "_ERR"; written as a number it gives "_12".
    if (record.keyNames[k] != kNoName) {
        AppendFormat(out, "_%s",
                     source.definitions[static_cast<size_t>(record.keyNames[k])].name.c_str());
    } else {
        AppendFormat(out, "_%d", record.keys[k]);
    }
}

} // namespace

// Makes a text fit on one line inside a comment. It is cut at kExcerptLength bytes, or padded with
// spaces up to it, so an empty text gives 30 spaces.
std::string HeaderExcerpt(const std::string& text) {
    std::string excerpt = text.substr(0, kExcerptLength);
    for (char& c : excerpt) {
        // Line breaks and other control characters would split the line of the macro. Without the
        // cast, bytes above 127 would be negative where char is signed, and be blanked as well.
        if (static_cast<unsigned char>(c) <= 31) {
            c = ' ';
        }
    }
    excerpt.resize(kExcerptLength, ' ');
    return excerpt;
}

// Builds the whole header in memory. The identifier becomes part of macro names here, so those
// names are valid C only if it is made of letters, digits and underscores.
std::string HeaderText(const CatalogueSource& source) {
    const char* id = source.software.c_str();
    const int version = source.softwareVersion;
    std::string out;
    AppendFormat(out, "\n#ifndef %s_KALTOS_H", id);
    AppendFormat(out, "\n#define %s_KALTOS_H\n", id);
    AppendFormat(out, "\n/* KALTOS Version %3d       */", 1);
    AppendFormat(out, "\n/* Logiciel %s Version %3d  */", id, version);
    out += "\n\n";
    // The same value as kCatalogueCompilerVersion, which EncodeCatalogue writes into the file. The
    // sample loader compares the two and gives up with rc=4 when they differ, so they have to
    // change together.
    AppendFormat(out, "\n#define KALTOS_VER_MSG %d", 1);
    AppendFormat(out, "\n#define LOGICIEL_MSG \"%s\"", id);
    AppendFormat(out, "\n#define %s_VER_MSG %d\n", id, version);
    // Used by the sample both as a check against the file's count field and as the size of its
    // pointer table.
    AppendFormat(out, "\n#define %s_NB_MSG %d", id, static_cast<int>(source.messages.size()));
    out += "\n\n";
    // Skipped by the preprocessor, so the sample can hold its own comments and calls without
    // affecting whoever includes the header.
    out += "\n#if 0 /*sample */\n";
    AppendLines(out, kSampleLines);
    AppendFormat(out, "  char s_log[]=\"%s\";\n", id);
    AppendLines(out, kSampleBodyLines);
    AppendFormat(out, "  if(shorttemp!=%s_VER_MSG){ rc=6;goto GOAWAY;}\n", id);
    out += "\n  /* teste # messages */\n";
    out += "  if(fread(&shorttemp,sizeof(short),1,hfic)!=1) { rc=2;goto GOAWAY;}\n";
    AppendFormat(out, "  if(shorttemp!=%s_NB_MSG){ rc=7;goto GOAWAY;}\n", id);
    out += "\n  /* langage lost here*/\n";
    out += "  do\n";
    out += "  {\n";
    out += "    if(fread(&chartemp,sizeof(char),1,hfic)!=1) { rc=2;goto GOAWAY;}\n";
    out += "  }while(chartemp);\n";
    out += "\n  /* taille et alloc */\n";
    out += "  if(fread(&sizemsg,sizeof(long),1,hfic)!=1) { rc=2;goto GOAWAY;}\n";
    out += "  if( DosAllocMem ((void*)buf\n";
    // One block holds the pointer table and then the texts. sizemsg already counts a zero for each
    // text, so with 2 messages, 4-byte pointers and a sizemsg of 9 the block is 9 + 8 = 17 bytes.
    AppendFormat(out, "           , sizemsg+%s_NB_MSG*sizeof(char *)\n", id);
    out += "           , PAG_COMMIT |PAG_WRITE |PAG_READ))\n";
    AppendLines(out, kSampleEndLines);
    // The first text starts right after the pointer table; endbuf, set next, is the limit the loop
    // tests before reading each text.
    AppendFormat(out, "  ptr=*buf+%s_NB_MSG*sizeof(char *);\n", id);
    out += "  endbuf=ptr+sizemsg;\n";
    AppendFormat(out, "  for(i=0;i<%s_NB_MSG;i++)\n", id);
    AppendLines(out, kSampleLoopLines);

    // The first message gets hbase itself and each later one the next number: with hbase 100,
    // three messages are 100, 101 and 102. With hbase 0 the macros index the sample's msg table
    // directly.
    int32_t number = source.hbase;
    for (const MessageRecord& record : source.messages) {
        out += "\n#define MSG";
        for (int k = 0; k < kKeysPerMessage; ++k) {
            // The first key is written even when it is 0, so that a name always has one; later
            // keys are left out when 0. Keys 5, 3, 0 give MSG_5_3, and 0, 0, 0 give MSG_0.
            if (k == 0 || record.keys[k] != 0) {
                AppendMacroKey(out, source, record, k);
            }
        }
        AppendFormat(out, "\t%d", number);
        AppendFormat(out, "\t/*%s*/", HeaderExcerpt(record.text).c_str());
        // Added as unsigned because signed overflow is undefined in C++; after 2147483647 the
        // number goes on at -2147483648.
        number = static_cast<int32_t>(static_cast<uint32_t>(number) + 1);
    }
    // Closes the include guard opened at the top, after the last macro.
    AppendFormat(out, "\n\n\n#endif /* %s_KALTOS_H */\n", id);
    return out;
}

} // namespace kv
