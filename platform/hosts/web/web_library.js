// The page's side of the browser host, linked into the module: each call
// hands its work to Module.page (page.js), which owns the canvas, the
// events, the audio context and the storage.
mergeInto(LibraryManager.library, {
  web_sleep__deps: ['$Asyncify'],
  web_sleep: function (ms, wakeOnInput) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.sleep(ms, wakeOnInput !== 0, wakeUp);
    });
  },

  web_next_event: function (values, code, codeSize) {
    var e = Module.page.nextEvent();
    if (!e) return 0;
    HEAP32[values >> 2] = e.a | 0;
    HEAP32[(values >> 2) + 1] = e.b | 0;
    HEAP32[(values >> 2) + 2] = e.c | 0;
    stringToUTF8(e.code || '', code, codeSize);
    return e.kind;
  },

  web_read_pads: function (values, most) {
    Module.page.readPads(HEAPF32.subarray(values >> 2, (values >> 2) + most * 20), most);
  },

  web_request_frame: function () {
    Module.page.requestFrame();
  },

  web_put_picture: function (pixels, width, height, top, rows) {
    const begin = pixels + top * width * 4;
    Module.page.putPicture(HEAPU8.subarray(begin, begin + rows * width * 4), width, height, top,
                           rows);
  },

  web_audio_open: function (rate) {
    return Module.page.openAudio(rate) ? 0 : 1;
  },

  web_audio_close: function () {
    Module.page.closeAudio();
  },

  web_time_of_day: function () {
    var d = new Date();
    return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
  },

  web_program_started: function (name) {
    Module.page.programStarted(UTF8ToString(name));
  },

  web_message_shown: function () {
    Module.page.messageShown();
  },

  web_storage_changed: function () {
    Module.page.storageChanged();
  },
});
