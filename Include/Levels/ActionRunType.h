#pragma once
// How an action run treats its commands; passed with every run and handed on to every
// command, by the scenes and by the episode alike.
enum EActionRunType : int {
    RUN_NORMAL = 0,       // commands execute; delayed ones are queued
    RUN_QUERY = 1,        // nothing executes; with a pattern: would a matching command run?
    RUN_FLUSH = 2,        // the delayed queue runs now: sounds skipped, recursion silent
    RUN_PROBE = 4,        // nothing executes (the hint search asks what an action would do)
    RUN_FLUSH_AGAIN = 8,  // like RUN_FLUSH for an action already run in the same flush;
                          // its delayed commands execute at once
};
