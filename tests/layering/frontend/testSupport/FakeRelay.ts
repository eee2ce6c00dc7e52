export class FakeRelay {}
