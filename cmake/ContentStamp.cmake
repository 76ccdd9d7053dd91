# Writes a short hash of every shipped level and category file to OUTPUT, so that a data folder can tell when the
# content it copied has changed. Run as cmake -DSOURCE=<resources/game> -DOUTPUT=<file> -P ContentStamp.cmake.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE} ${SOURCE}/*)
list(SORT files)
set(digests "")
foreach(name ${files})
  file(SHA256 ${SOURCE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
endforeach()
string(SHA256 stamp "${digests}")
string(SUBSTRING ${stamp} 0 16 stamp)
file(WRITE ${OUTPUT} ${stamp})
